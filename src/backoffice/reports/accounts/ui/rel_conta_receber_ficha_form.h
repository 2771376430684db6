#pragma once

#include "backoffice/reports/accounts/receivable_sheet.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

namespace tavil::backoffice {

// "Ficha da Conta à Receber": the receivable `iIDContaReceber` (the receivables browse's "Visualizar" sets
// it) with the sections ticked in the list, kept per user.
class TformRelContaReceberFichaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDContaReceber MEMBER iIDContaReceber)
public:
    explicit TformRelContaReceberFichaFast(QWidget *parent = nullptr,
                                           platform::db::Connection *conexao = nullptr);

    int iIDContaReceber = 0;
    ListaInformacoesRelatorio lista; // chklbInformacoes, chbxMarcarDesmarcar
    TDadosFichaContaReceber Dados;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace tavil::backoffice
