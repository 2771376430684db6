#include "shared/routines/finance/payment_form_list.h"

namespace tavil::shared {

QString ListaFormasPagamento(const QStringList &usos, bool comCreditoLoja, bool comCashback)
{
    QStringList codigos;
    for (const QString &uso : usos) {
        QString c = uso;
        c.replace(QLatin1Char('\''), QStringLiteral("''"));
        codigos << QLatin1Char('\'') + c + QLatin1Char('\'');
    }
    QString sql = QStringLiteral(
        "select cast(TFP.ID_FMAPGTO as integer) as ID_FMAPGTO, TFP.DESCRICAO, TFP.STATUS, TFP.UTILIZACAO, "
        "(select first 1 N.ID_FMANFCE from TB_FORMA_PAGTO_NFCE N where N.DESCRICAO = TFP.DESCRICAO) as "
        "ID_FMANFCE from TB_FORMA_PAGTO_SIS TFP where TFP.STATUS = 'A'");
    if (!codigos.isEmpty())
        sql += QStringLiteral(" and TFP.UTILIZACAO in (") + codigos.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    if (!comCreditoLoja)
        sql += QStringLiteral(" and TFP.DESCRICAO <> 'Crédito Loja'");
    if (!comCashback)
        sql += QStringLiteral(" and TFP.DESCRICAO <> 'Cashback'");
    // the codes are texts: "10" comes after "9"
    return sql + QStringLiteral(" order by char_length(trim(TFP.ID_FMAPGTO)), TFP.ID_FMAPGTO");
}

} // namespace tavil::shared
