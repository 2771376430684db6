/*
 * Turns the current row of a product query into a TProdutoVenda and joins its description with the
 * grade levels. LeProdutoVenda looks each column up by name through three small helpers, so
 * queries with different column lists can share it.
 */
#include "pos/sale_data/produto_venda.h"

#include "platform/db/query.h"

namespace tavil::pos {

namespace {

QString Texto(const platform::db::Query &q, const char *coluna)
{
    const int i = q.fieldIndex(QLatin1String(coluna));
    // The index is tested first, so field(i) is reached only for a column the query has.
    return i < 0 || q.field(i).isNull() ? QString() : q.field(i).asString().trimmed();
}

platform::Currency Valor(const platform::db::Query &q, const char *coluna)
{
    const int i = q.fieldIndex(QLatin1String(coluna));
    return i < 0 || q.field(i).isNull() ? platform::Currency() : q.field(i).asCurrency();
}

int Inteiro(const platform::db::Query &q, const char *coluna)
{
    const int i = q.fieldIndex(QLatin1String(coluna));
    return i < 0 || q.field(i).isNull() ? 0 : int(q.field(i).asInteger());
}

} // namespace

QString TProdutoVenda::DescricaoComNiveis() const
{
    if (!nivel1.isEmpty() && !nivel2.isEmpty())
        return descricao + QStringLiteral(" - ") + nivel1 + QStringLiteral(" / ") + nivel2;
    // A level standing alone takes no slash, whichever it is: with nivel1 empty and nivel2 "G" the
    // result is "DESC - G".
    if (!nivel1.isEmpty() || !nivel2.isEmpty())
        return descricao + QStringLiteral(" - ") + (nivel1.isEmpty() ? nivel2 : nivel1);
    return descricao;
}

TProdutoVenda LeProdutoVenda(const platform::db::Query &linha)
{
    TProdutoVenda p;
    p.idIdentificador = Inteiro(linha, "ID_IDENTIFICADOR");
    p.idEstoque = Inteiro(linha, "ID_ESTOQUE");
    p.idTipoItem = Inteiro(linha, "ID_TIPOITEM");
    p.descricao = Texto(linha, "PROD_SERV");
    p.nivel1 = Texto(linha, "NIVEL1");
    p.nivel2 = Texto(linha, "NIVEL2");
    p.codigoBarras = Texto(linha, "COD_BARRA");
    p.referencia = Texto(linha, "REFERENCIA");
    p.unidade = Texto(linha, "UNI_MEDIDA");
    p.cst = Texto(linha, "CST");
    p.status = Texto(linha, "STATUS");
    p.precoVenda = Valor(linha, "PRC_VENDA");
    p.custo = Valor(linha, "PRC_CUSTO");
    p.custoMedio = Valor(linha, "PRC_MEDIO");
    p.quantidadeAtual = Valor(linha, "QTD_ATUAL");
    // Only a capital S, after trimming, marks a pizza; a missing or null column reads as empty and
    // gives false.
    p.pizza = Texto(linha, "PIZZA") == QLatin1String("S");
    p.quantidadeTamanhos = Inteiro(linha, "QTD_TAMANHOS");
    return p;
}

} // namespace tavil::pos
