#include "pos/station/bleed_limit.h"

#include "platform/db/query.h"
#include "pos/station/pdv.h"

namespace tavil::pos {

TValoresCaixaSangria ValoresCaixaSangria(platform::db::Connection &conexao, int iCaixa)
{
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select P.ID_FMANFCE, sum(P.VLR_PAGTO) from TB_NFVENDA_FMAPAGTO_NFCE P "
            "join TB_PDV_VENDA V on V.ID_NFVENDA = P.ID_NFVENDA "
            "join TB_PDV_MOV M on M.ID_PDV_MOV = V.ID_PDV_MOV "
            "join TB_NFVENDA NV on NV.ID_NFVENDA = P.ID_NFVENDA "
            "where M.ID_PDV = :PDV and M.DT_HR_FECHAMENTO is null and P.ID_FMANFCE in (1, 2) "
            "and coalesce(NV.STATUS, '') not in ('C', 'X') "
            "and (exists(select 1 from TB_NFE N where N.ID_NFVENDA = P.ID_NFVENDA and N.ID_REGISTRO > 0 "
            "and coalesce(trim(N.STATUS), '') not in ('102', '110', '101', '135', '151', '301', '302')) "
            "or exists(select 1 from TB_SAT S where S.ID_NFVENDA = P.ID_NFVENDA and S.ID_REGISTRO > 0 "
            "and coalesce(S.STATUS, '') not in ('07000', '00000'))) "
            "group by P.ID_FMANFCE"));
    q.param(QStringLiteral("PDV")).setInteger(iCaixa);
    q.open();
    TValoresCaixaSangria v;
    for (; !q.eof(); q.next())
        (q.field(0).asInteger() == 1 ? v.dinheiro : v.cheque) = q.field(1).asCurrency();
    return v;
}

bool LeLimiteSangria(const QString &texto, platform::Currency &limite, QString *erro)
{
    const QString t = texto.trimmed();
    limite = platform::Currency();
    if (t.isEmpty())
        return true;
    // "1.000,00", "1000,00" and "1000.00" are amounts.
    QString normal = t;
    if (normal.contains(QLatin1Char(',')))
        normal = normal.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = normal.toDouble(&ok);
    if (!ok) {
        if (erro)
            *erro = QStringLiteral("O parâmetro LIMITE_SANGRIA tem o valor \"%1\", que não é um valor. "
                                   "Corrija-o nas configurações.")
                        .arg(texto);
        return false;
    }
    limite = platform::Currency::fromDouble(valor);
    return true;
}

bool LimiteSangriaPermiteVenda(platform::db::Connection &conexao, int iCaixa, platform::Currency limite,
                               QString *mensagem)
{
    if (!(limite > platform::Currency()))
        return true;
    const TValoresCaixaSangria v = ValoresCaixaSangria(conexao, iCaixa);
    const platform::Currency sangrado = TPdv::ValorSangria(iCaixa, &conexao);
    if (v.dinheiro + v.cheque - sangrado > limite) {
        if (mensagem)
            *mensagem =
                QStringLiteral("Efetue uma sangria, o valor no caixa (dinheiro + cheque) ultrapassou o "
                               "limite configurado.");
        return false;
    }
    return true;
}

} // namespace tavil::pos
