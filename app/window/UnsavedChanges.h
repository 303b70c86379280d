#pragma once

#include "common/AddressFields.h"

class Prompts;

// What the eleven boxes held when they were last settled (a pick, a clear, SALVA, MODIFICA,
// CANCELLA), and the question before a pick or the program's end would drop what was typed since.
class UnsavedChanges
{
public:
    explicit UnsavedChanges(Prompts &prompts) : m_prompts(prompts) { }

    void settle(const AddressFields &boxes) { m_settled = boxes; }
    bool isUnsaved(const AddressFields &boxes) const { return !(boxes == m_settled); }
    // True when the boxes hold what they were settled with, or the user says to go on without
    // saving them.
    bool mayDrop(const AddressFields &boxes);

private:
    Prompts &m_prompts;
    AddressFields m_settled;
};
