#include "shared/routines/finance/payment_forms.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"

namespace tavil::shared {

QString CodigoFormaPagamentoNFCe(const QString &descricao)
{
    struct Forma
    {
        const char *descricao;
        const char *codigo;
    };
    static const Forma formas[] = {
        {"Depósito Bancário", "16"},
        {"Pagamento Instantâneo (PIX)", "17"},
        {"Transf. bancária, Carteira Digital", "18"},
        {"Fidelidade, Créd. Virtual", "19"},
        {"Crédito Loja", "05"},
        {"Cashback", "19"},
    };
    for (const Forma &forma : formas)
        if (descricao == QString::fromUtf8(forma.descricao))
            return QString::fromLatin1(forma.codigo);
    return QString();
}

bool PagamentoEntraNaGaveta(int idForma, const QString &codigoNfce, const QString &descricao)
{
    if (idForma == 3 || idForma == 4 || idForma == 5 || idForma == 11 || idForma == 14)
        return false;
    const QString codigo = codigoNfce.trimmed();
    if (codigo == QLatin1String("16") || codigo == QLatin1String("17") || codigo == QLatin1String("18"))
        return false;
    const QString d = descricao.trimmed();
    return d != QStringLiteral("Fidelidade, Créd. Virtual") && d != QStringLiteral("Crédito Loja") &&
           d != QLatin1String("Cashback") && d != QStringLiteral("Conexão Itaú (PIX)");
}

QString DescricaoFormaPagamentoNFCe(const platform::dataset::ClientDataSet &dados, const QString &campo)
{
    return CodigoFormaPagamentoNFCe(dados.fieldByName(campo).asString());
}

QString AbreviaFormaPagamento(const QString &codigo, const QString &descricao)
{
    if (descricao == QStringLiteral("Crédito Loja"))
        return QStringLiteral("Créd. Loja ");
    if (descricao == QLatin1String("Cashback"))
        return QStringLiteral("Cashback ");
    if (codigo == QLatin1String("17"))
        return QStringLiteral("PIX ");
    if (codigo == QLatin1String("18"))
        return QStringLiteral("Tf./cart. D ");
    if (codigo == QLatin1String("16"))
        return QStringLiteral("Dp. banc ");
    if (codigo == QLatin1String("19"))
        return QStringLiteral("Créd. Vir. ");
    return QString();
}

QString DescricaoCurtaFormaPagamento(const platform::dataset::ClientDataSet &dados, const QString &campo)
{
    return AbreviaFormaPagamento(DescricaoFormaPagamentoNFCe(dados, campo), QString());
}

bool EhPagamentoCreditoLoja(const QString &descricao)
{
    return descricao.toLower() == QStringLiteral("crédito loja");
}

int LinhaPagamentoCreditoLoja(platform::dataset::ClientDataSet &pagamentos, const QString &campo)
{
    for (int i = 1; i <= pagamentos.recordCount(); ++i) {
        pagamentos.setRecNo(i);
        if (EhPagamentoCreditoLoja(pagamentos.fieldByName(campo).asString()))
            return i;
    }
    return 0;
}

} // namespace tavil::shared
