#pragma once

#include "LabelPages.h"

#include "common/AddressFields.h"

// The address pair as a label carries it: the addressee's block as the post reads it, capitals
// when chosen, and the sender's block on one line, its lines joined by commas.
LabelAddress labelAddressOf(const AddressFields &fields, bool capitals);
