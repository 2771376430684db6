#pragma once

namespace tavil::backoffice {

class TFormBrowse;

// The opening of the module in the browse window (the window's FormShow): the employee's rights of the
// module, the filter strip's kind, the employee's look from the settings row, the account in use of the
// bank movements, the kept filters, the detail pages, the module's own first steps and first filter
// (AbreModulo), and the grid, rights and hints made ready.
class TAberturaBrowse
{
public:
    explicit TAberturaBrowse(TFormBrowse &janela);
    void Abre();
    // The module's block: its buttons, caption, column tags, first filter and first steps (a failure is
    // logged by Abre and leaves the window open with what was bound).
    void AbreModulo();

private:
    TFormBrowse &m_janela;
};

} // namespace tavil::backoffice
