#pragma once

#include "pos/settings/payment_form_order.h"
#include "pos/settings/ui/settings_page.h"

class QPushButton;
class QTableWidget;

namespace tavil::pos {

// Page "Formas de Pagamento": the checkout's payment forms in their order, moved with four buttons (each
// move written at once) and edited in "Pagamentos" (TFormCadFormasPagamento).
class TPaginaFormasPagamento : public TPaginaConfiguracao
{
public:
    explicit TPaginaFormasPagamento(const TContextoPagina &contexto, QWidget *parent = nullptr);

    void Carrega(const TValoresConfiguracao &valores) override;
    void Grava(TValoresConfiguracao &) override {}
    using TPaginaConfiguracao::Grava;

    // The list from the database, the current row on `idFmaNfce` (the first when absent).
    void AbreListaFormasPagamento(int idFmaNfce = 0);
    void MoveFormaPagamento(TDirecaoMovimento direcao);
    void btnAlterarClick();
    const QList<TLinhaFormaPagamento> &Lista() const { return m_lista; }

private:
    int idAtual() const;

    QList<TLinhaFormaPagamento> m_lista;
    QTableWidget *dbgFormasPagamento = nullptr;
};

} // namespace tavil::pos
