/*
 * Builds SQL fragments for callers to join into larger product statements; nothing here touches
 * the database. With `braskNovo` off the filter vanishes and both count columns become a constant
 * integer zero, so the surrounding statement keeps its columns.
 */
#include "shared/routines/db/restaurant_sql.h"

namespace tavil::shared {

QString FiltroTipoPergunta(const QString &alias, bool todosTipos, const QString &conector, bool braskNovo)
{
    if (!braskNovo)
        return QString();
    QString s = QStringLiteral(" ") + conector + QStringLiteral(" coalesce(");
    if (!alias.isEmpty())
        s += alias + QLatin1Char('.');
    // Without the coalesce, a product with a null category would make the "not in" test unknown
    // and drop out of the result; read as 0, it stays unless 0 is listed.
    s += QStringLiteral("id_categoria, 0) not in (") +
         QStringLiteral("       select id_categoria from TB_BRASK_CATEG_PIZZA ");
    if (!todosTipos)
        s += QStringLiteral("where tipo in (1, 2)");
    return s + QStringLiteral(") ");
}

QString ColunaQtdFichaTecnica(const QString &expressao, bool zero, bool soma, bool braskNovo)
{
    // Decided before `soma` is looked at, so the constant is never wrapped in Sum.
    if (!braskNovo || zero)
        return QStringLiteral("cast(0 as integer) as qtd_ficha ");
    const QString contagem =
        QStringLiteral("(select count(1) from tb_est_fichatecnica ficha where ficha.id_estoque = ") +
        expressao + QLatin1Char(')');
    if (soma)
        return QStringLiteral("Sum(") + contagem + QStringLiteral(") as qtd_ficha ");
    return contagem + QStringLiteral(" as qtd_ficha ");
}

QString ColunaQtdTamanhos(const QString &expressao, bool zero, bool comAlias, bool braskNovo)
{
    QString s = braskNovo && !zero
                    ? QStringLiteral("(select count(1) from tb_brask_tamanho tct where tct.id_favorito = ") +
                          expressao + QStringLiteral(") ")
                    : QStringLiteral("cast(0 as integer) ");
    if (comAlias)
        s += QStringLiteral(" as QTD_TAMANHOS ");
    return s;
}

} // namespace tavil::shared
