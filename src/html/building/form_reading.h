#pragma once
// Reading what a SELECT or TEXTAREA holds into its form control.
class THtmlScanner;
class TListBoxFormControlObj;
class TTextAreaFormControlObj;

// Reads the options after a SELECT tag, in the code page of the open element. Stops on the
// symbol that ends the list (the SELECT end tag, or a tag that cannot be inside it), which is
// left for the caller; the control then shows its initial state.
void ReadSelectOptions(THtmlScanner& scanner, TListBoxFormControlObj& list);
// Reads the text after a TEXTAREA tag up to its end tag (or the end of the page); the control
// then shows it.
void ReadTextAreaText(THtmlScanner& scanner, TTextAreaFormControlObj& box);
