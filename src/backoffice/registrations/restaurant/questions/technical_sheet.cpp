/*
 * Holds the calculations, captions and checks behind editing the inputs of a technical sheet and
 * copying its rows between sizes. Quantities and factors arrive as edit texts, are parsed to
 * decimals and go back as formatted texts, with each function choosing its own result for
 * unreadable input. Two functions query the database: ValidaInsumo looks at the stock item itself
 * and then relies on TemComposicao for its place in compositions. No state is kept between calls.
 */
#include "backoffice/registrations/restaurant/questions/technical_sheet.h"

#include <cmath>

#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "platform/core/format.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::db::Query;

// Supplies the varying parts of a message, with s as the plural ending: PerguntaSubstituir joins
// it to "pela" to get "pelas perguntas" or "pela ficha técnica".
TMsgCadastro_Copiar TxtCad(TCadastro_Copiar cadastro)
{
    if (cadastro == TCadastro_Copiar::cadPerguntas)
        return {QStringLiteral("s"), QStringLiteral("perguntas"), QStringLiteral("foram")};
    return {QString(), QStringLiteral("ficha técnica"), QStringLiteral("foi")};
}

// Both the test and the text below derive from this list, so a type added here is accepted and
// shown together.
QList<int> TipoItem_Permitidos()
{
    return {1, 2};
}

bool TipoItem_Permitido(int tipoItem)
{
    return TipoItem_Permitidos().contains(tipoItem);
}

QString TiposPermitidosTexto()
{
    QStringList t;
    for (int i : TipoItem_Permitidos())
        t << QString::number(i);
    return t.join(QStringLiteral(", "));
}

TUnidadeQuantidade AjustaUnidadeQuantidade(const QString &uniMedida, bool temProduto)
{
    // Normalised first, so " kg " is recognised as "KG". Without a product, even these units fall
    // through to the plain caption with a single quantity.
    const QString u = uniMedida.trimmed().toUpper();
    if (temProduto && u == QLatin1String("KG"))
        return {true, QStringLiteral("Qtd. em Quilos (KG)"), QStringLiteral("Qtd. em Gramas (g)")};
    if (temProduto && u == QLatin1String("LT"))
        return {true, QStringLiteral("Qtd. em Litros (LT)"), QStringLiteral("Qtd. em Mililitros (ml)")};
    return {false, QStringLiteral("Quantidade"), QString()};
}

// Inverse of Qtd2ParaQtd, with a difference on bad input: this one returns an empty text, while
// the other falls back to zero.
QString QtdParaQtd2(const QString &textoQtd)
{
    Currency q;
    if (!platform::TryStrToCurr(textoQtd, &q))
        return QString();
    return platform::FormatFloat(QStringLiteral("0"), q * Currency(1000));
}

QString Qtd2ParaQtd(const QString &textoQtd2)
{
    bool ok = false;
    // Accepts whole numbers, so "1,5" fails to parse and gives "0,000", as an empty text does.
    const int g = textoQtd2.trimmed().toInt(&ok);
    return platform::FormatFloat(QStringLiteral(",#0.000"), Currency(ok ? g : 0) / Currency(1000));
}

QString CustoDaQuantidade(Currency prcCusto, const QString &textoQtd)
{
    Currency q;
    if (!platform::TryStrToCurr(textoQtd, &q))
        q = Currency(0);
    return platform::FormatFloat(QStringLiteral(",#0.00"), prcCusto * q);
}

// For a product sold whole the text goes back exactly as typed, even if it is not a number;
// otherwise an unreadable text becomes "0,000".
QString FormataQtdSaida(const QString &textoQtd, bool vendaInteira)
{
    if (vendaInteira)
        return textoQtd;
    Currency q;
    if (!platform::TryStrToCurr(textoQtd, &q))
        q = Currency(0);
    return platform::FormatFloat(QStringLiteral(",#0.000"), q);
}

bool TemComposicao(platform::db::Connection &conexao, int idEstoque, bool principal, bool itens)
{
    // Without a branch to search, the query below would select from an empty pair of parentheses,
    // so the case of both flags false must end here.
    if (idEstoque <= 0 || (!principal && !itens))
        return false;
    QStringList ramos;
    if (principal)
        ramos << QStringLiteral(
            "select c.id_identificador from TB_EST_COMPOSICAO c inner join TB_EST_IDENTIFICADOR i "
            "on i.id_identificador = c.id_identificador where i.id_estoque = :E");
    if (itens)
        ramos << QStringLiteral(
            "select c.id_identificador from TB_EST_COMP_ITEM c inner join TB_EST_IDENTIFICADOR i "
            "on i.id_identificador = c.id_identificador where i.id_estoque = :E");
    // The union is used as an existence test and stops at the first row. With both flags set, :E
    // occurs in each branch and is bound once by name.
    Query q(conexao, QStringLiteral("select first 1 1 from (") + ramos.join(QStringLiteral(" union ")) +
                         QStringLiteral(")"));
    q.param(QStringLiteral("E")).setInteger(idEstoque);
    q.open();
    return !q.eof();
}

// Returns the first refusal that applies. An item without a favourites group counts as "not pizza"
// through the coalesce, and an id that finds no row skips straight to the composition check.
QString ValidaInsumo(platform::db::Connection &conexao, int idEstoque)
{
    Query q(conexao, QStringLiteral("select coalesce(tpf.pizza, 'N') as pizza, ") +
                         ColunaQtdTamanhos(QStringLiteral("tbe.id_favorito"), false, true) +
                         QStringLiteral("from TB_ESTOQUE tbe left join TB_PREVENDA_FAVORITOS tpf on "
                                        "tpf.id_favorito = tbe.id_favorito where tbe.id_estoque = :E"));
    q.param(QStringLiteral("E")).setInteger(idEstoque);
    q.open();
    if (!q.eof()) {
        if (q.field(QStringLiteral("PIZZA")).asString() == QLatin1String("S"))
            return QStringLiteral(
                "Item com Grupo de Favoritos de Pizza não pode ser usado na ficha técnica.");
        if (q.field(QStringLiteral("QTD_TAMANHOS")).asInteger() > 0)
            return QStringLiteral("Item vendido por Tamanho não pode ser usado na ficha técnica.");
    }
    // Asks about the item as a composed product, not as a component, so being part of another
    // composition does not refuse it.
    if (TemComposicao(conexao, idEstoque, true, false))
        return QStringLiteral("Item já está cadastrado na Composição e não pode ser usado na Ficha Técnica.");
    return QString();
}

QString MostraFator(double fator)
{
    // Fifteen significant digits tell a short decimal from a repeating one: 0.5 has one decimal
    // and takes the Currency text, whereas a third has fifteen and is shown as 0,333333.
    const QString texto = QString::number(fator, 'g', 15);
    const int ponto = texto.indexOf(QLatin1Char('.'));
    const QString fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
    if (fracao.size() < 8)
        return platform::CurrToStr(Currency::fromDouble(fator));
    return platform::FormatFloat(QStringLiteral(",#0.000000"), fator);
}

QString TextoPercQtd(const QString &textoFator)
{
    // The factor may carry six decimals (one third): read as a number of the Brazilian form.
    bool ok = false;
    // Dots are removed as thousands separators before the comma becomes the decimal point:
    // "1.234,5" reads as 1234.5, but "1.5" reads as 15. The copy is needed because remove and
    // replace alter the string they work on.
    const double f = QString(textoFator)
                         .trimmed()
                         .remove(QLatin1Char('.'))
                         .replace(QLatin1Char(','), QLatin1Char('.'))
                         .toDouble(&ok);
    if (!ok || f <= 0)
        return QStringLiteral("Informe o fator");
    if (f == 1.0)
        return QStringLiteral("Igual a Atual");
    // The distance from 1 as a percentage, its sign being carried by the wording below: "1,5"
    // gives 50 with "Atual +", and "0,333333" gives 66.6667 with "Atual -".
    const Currency p = Currency::fromDouble(std::fabs(f - 1.0) * 100.0);
    const QString texto = platform::CurrToStr(p);
    const int virgula = texto.indexOf(QLatin1Char(','));
    const QString fracao = virgula < 0 ? QString() : texto.mid(virgula + 1);
    const QString perc = fracao.size() < 6
                             ? texto + QLatin1Char('%')
                             : platform::FormatFloat(QStringLiteral(",#0.0000"), p) + QLatin1Char('%');
    return (f < 1.0 ? QStringLiteral("Atual -") : QStringLiteral("Atual +")) + perc;
}

// The cost is taken from the product before it is cut to 3 decimals. For 0.125 × 0.5 the product
// is 0.0625: the quantity becomes 0.062, as the tie goes to the even digit, while a cost of 100
// gives 6.25 and not 6.20.
TQtdCopiada QtdCopiada(Currency qtd, Currency fator, Currency prcCustoCad)
{
    const Currency q = qtd.multiplied(fator, platform::RoundingMode::HalfEven);
    return {q.rounded(3, platform::RoundingMode::HalfEven),
            prcCustoCad.multiplied(q, platform::RoundingMode::HalfEven)
                .rounded(2, platform::RoundingMode::HalfEven)};
}

QString PerguntaSubstituir(TCadastro_Copiar cadastro, const QString &tamanhoAtual,
                           const QString &tamanhoOrigem)
{
    const TMsgCadastro_Copiar m = TxtCad(cadastro);
    return QStringLiteral("O tamanho \"") + tamanhoAtual + QStringLiteral("\" já tem ") + m.Cadastro +
           QStringLiteral(", ") +
           QStringLiteral("se prosseguir os registros atuais serão excluídos e substituídos pela") + m.s +
           QLatin1Char(' ') + m.Cadastro + QStringLiteral(" do tamanho \"") + tamanhoOrigem +
           QStringLiteral("\".") + QStringLiteral("\r\n") + QStringLiteral("Deseja continuar?");
}

} // namespace tavil::backoffice
