#pragma once

#include "pos/settings/ui/settings_page.h"

class QTableWidget;

namespace tavil::pos {

// Page "Caixas": the store's registers (number, responsible employee, status), "Incluir" and "Alterar"
// through the register form (TFormCadCaixa).
class TPaginaCaixas : public TPaginaConfiguracao
{
public:
    explicit TPaginaCaixas(const TContextoPagina &contexto, QWidget *parent = nullptr);

    void Carrega(const TValoresConfiguracao &valores) override;
    void Grava(TValoresConfiguracao &) override {}
    using TPaginaConfiguracao::Grava;

    // The list from the database, on its last row.
    void AbreListaCaixas();
    // Opens the register form for `idPdv` (0: a new register), then the list again.
    void AbreCaixa(int idPdv);
    int CaixaAtual() const;

private:
    QList<int> m_ids;
    QTableWidget *dbgCaixas = nullptr;
};

} // namespace tavil::pos
