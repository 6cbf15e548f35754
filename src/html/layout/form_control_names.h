#pragma once
// The names screen readers read for a page's fields: the text of a LABEL whose FOR is the
// field's ID, wherever it stands; else the text beside the field in its paragraph
// (after a check box or radio button, before any other field; up to the next field, picture or
// line break), as a LABEL around or beside it shows it; else its TITLE; else its NAME. Push
// buttons keep their captions.
class TSectionList;

// After layout, for the fields that have window controls.
void NameFormFields(TSectionList& document);
