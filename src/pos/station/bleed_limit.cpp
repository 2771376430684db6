#include "pos/station/bleed_limit.h"

#include "pos/sale_data/le_vendas_pendentes.h"
#include "pos/station/pdv.h"

namespace tavil::pos {

TValoresCaixaSangria ValoresCaixaSangria(platform::db::Connection &conexao, int iCaixa)
{
    const TDinheiroChequeCaixa vendas = DinheiroChequeVendasCaixaAberto(conexao, iCaixa);
    TValoresCaixaSangria v;
    v.dinheiro = vendas.dinheiro;
    v.cheque = vendas.cheque;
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
