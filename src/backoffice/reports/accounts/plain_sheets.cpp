#include "backoffice/reports/accounts/plain_sheets.h"

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

std::shared_ptr<rep::TableReportData> CarregaFichaMovDiario(platform::db::Connection &c, int id)
{
    platform::db::Query q(
        c, QStringLiteral("select M.ID_MOVTO, M.DT_MOVTO, M.HR_MOVTO, M.HISTORICO, M.TIP_MOVTO, "
                          "M.VLR_MOVTO, M.ID_CTAPLA, P.COD_CONTA as CTA_REFERE, P.DESCRICAO "
                          "from TB_MOVDIARIO M left join TB_PLANO_CONTAS P on P.ID_CTAPLA = "
                          "M.ID_CTAPLA where M.ID_MOVTO = :PMIDMOVTO"));
    q.param(QStringLiteral("PMIDMOVTO")).setInteger(id);
    return LeDadosConsulta(q);
}

void MontaRelFichaMovDiario(rep::Report &r)
{
    AdicionaBloco(r, QStringLiteral("Movimento"), QStringLiteral("Dados do Movimento"),
                  {{QStringLiteral("Data:"), QStringLiteral("[MovDiario.DT_MOVTO]")},
                   {QStringLiteral("Hora:"), QStringLiteral("[MovDiario.HR_MOVTO]")},
                   {QString::fromUtf8("Histórico:"), QStringLiteral("[MovDiario.HISTORICO]")},
                   {QStringLiteral("D/C:"), QStringLiteral("[MovDiario.TIP_MOVTO]")},
                   {QStringLiteral("Valor:"), QStringLiteral("[MovDiario.VLR_MOVTO]")}},
                  QStringLiteral("MovDiario"));
    AdicionaBloco(r, QStringLiteral("ContaMov"), QStringLiteral("Dados da Conta"),
                  {{QStringLiteral("Conta:"), QStringLiteral("[MovDiario.CTA_REFERE]")},
                   {QString::fromUtf8("Descrição:"), QStringLiteral("[MovDiario.DESCRICAO]")}},
                  QStringLiteral("MovDiario"));
    if (rep::TextObject *t = r.findText(QStringLiteral("MMValMovimento0")))
        t->displayFormat = QStringLiteral("dd/mm/yyyy");
    if (rep::TextObject *t = r.findText(QStringLiteral("MMValMovimento4")))
        t->displayFormat = MascaraValorContabil();
}

void ConfiguraRelFichaMovDiario(rep::Report &r, const std::shared_ptr<rep::TableReportData> &movimento)
{
    DefineTituloContabil(r, QStringLiteral("Ficha do Movimento"));
    r.setDataSet(QStringLiteral("MovDiario"), movimento);
}

} // namespace tavil::backoffice
