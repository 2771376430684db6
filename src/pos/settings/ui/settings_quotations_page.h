#pragma once

#include <vector>

#include "pos/settings/ui/settings_page.h"
#include "pos/shift/exchange_rates.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::pos {

// Page "Cotações": whether the sale screen shows the quotations and the opening asks them, and the
// currencies themselves (description, symbol, operation), added, edited and removed at once.
class TPaginaCotacoes : public TPaginaConfiguracao
{
public:
    explicit TPaginaCotacoes(const TContextoPagina &contexto, QWidget *parent = nullptr);

    void Carrega(const TValoresConfiguracao &valores) override;
    void Grava(TValoresConfiguracao &valores) override;
    using TPaginaConfiguracao::Grava;

    void AbreCotacoes(int linha = -1);
    void btnIncluirCotacaoClick();
    void btnAlterarCotacaoClick();
    void btnExcluirCotacaoClick();
    // The code being edited (0: a new quotation).
    int idCot = 0;

private:
    void aplicaExibir();
    const TCotacao *atual() const;

    std::vector<TCotacao> m_cotacoes;
    QCheckBox *chkExibirCotacoes = nullptr, *chkSolicitarCotacoes = nullptr;
    QLineEdit *edtDescricaoCotacao = nullptr, *edtSiglaCotacao = nullptr;
    QComboBox *cbOperacaoCotacao = nullptr;
    QTableWidget *dbgCotacoes = nullptr;
    QFrame *pnlInfoCotacao = nullptr;
    QList<QWidget *> m_dependentes;
};

} // namespace tavil::pos
