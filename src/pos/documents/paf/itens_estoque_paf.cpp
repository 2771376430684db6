/*
 * Searches products by the start of their description and keeps the list chosen for the stock
 * register. Insere runs the search, takes the first match and either adds it or answers with the
 * reason it did not; Codigos then reduces the list to identifiers.
 */
#include "pos/documents/paf/itens_estoque_paf.h"

#include "platform/db/query.h"

namespace tavil::pos {

using platform::db::Query;

namespace {

// The bar code when it holds a digit, else the identifier; zeros in front, its last 14 characters.
QString codigoLista(const QString &codBarra, int id)
{
    // A bar code of "789" gives "00000000000789". A blank one for product 42 gives
    // "00000000000042", and a 20-character code keeps only its last 14.
    const bool temDigito = std::any_of(codBarra.begin(), codBarra.end(), [](QChar c) { return c.isDigit(); });
    return (QString(14, u'0') + (temDigito ? codBarra : QString::number(id))).right(14);
}

} // namespace

QList<TProdutoPAF> BuscaProdutosPAF(platform::db::Connection &conexao, const QString &texto)
{
    Query q(conexao,
            QStringLiteral("select ID_IDENTIFICADOR, DESCRICAO, UNI_MEDIDA, STATUS, COD_BARRA "
                           "from V_ESTOQUE_RESUMO where DESCRICAO starting with :TEXTO order by DESCRICAO"));
    q.param(QStringLiteral("TEXTO")).setString(texto);
    QList<TProdutoPAF> produtos;
    for (q.open(); !q.eof(); q.next()) {
        TProdutoPAF p;
        p.CODIGO = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        p.DESCRICAO = q.field(QStringLiteral("DESCRICAO")).asString();
        p.MEDIDA = q.field(QStringLiteral("UNI_MEDIDA")).asString();
        p.STATUS = q.field(QStringLiteral("STATUS")).asString();
        // CODIGO must already be set here, since it stands in for a bar code without digits.
        p.COD_BARRA = codigoLista(q.field(QStringLiteral("COD_BARRA")).asString(), p.CODIGO);
        produtos.append(p);
    }
    return produtos;
}

// Only the first match in description order counts, so a short prefix picks the alphabetically
// first product. The tests run from empty text to inactive, not found and already listed, and each
// answers with its own message.
TRespostaInsercao TItensEstoquePAF::Insere(platform::db::Connection &conexao, const QString &texto)
{
    using platform::MessageKind;
    if (texto.isEmpty())
        return {QStringLiteral("Favor informar um produto."), MessageKind::Information};
    const QList<TProdutoPAF> achados = BuscaProdutosPAF(conexao, texto);
    if (!achados.isEmpty() && achados.first().STATUS == QLatin1String("I"))
        return {QStringLiteral("Esse produto se encontra INATIVO na sua tabela de estoque."),
                MessageKind::Warning};
    if (achados.isEmpty())
        return {QStringLiteral("Informe o código ou descrição do produto."), MessageKind::Warning};
    const TProdutoPAF &p = achados.first();
    // Duplicates are recognised by identifier, so two products with the same description can both
    // be listed.
    if (std::any_of(m_itens.begin(), m_itens.end(),
                    [&](const TProdutoPAF &i) { return i.CODIGO == p.CODIGO; }))
        return {QStringLiteral("Esse produto já foi confimado na relação."), MessageKind::Information};
    m_itens.append(p);
    // An empty message is what adicionado() reads as success, so a refusal must always carry text.
    return {};
}

QList<int> TItensEstoquePAF::Codigos() const
{
    QList<int> codigos;
    for (const TProdutoPAF &p : m_itens)
        codigos.append(p.CODIGO);
    return codigos;
}

} // namespace tavil::pos
