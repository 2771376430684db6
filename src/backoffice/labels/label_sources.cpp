/*
 * Turns stock identifiers, a search text or a purchase invoice into rows of one type, then into
 * label counts and lot labels. The product queries share one select list, which a single reader
 * takes apart by position, so the two must change together. Batches and searches build on the
 * related-products select by appending a condition; the invoice query starts from its items
 * instead. Quantities pass through one rounding function before they become label counts, so the
 * lot check and the printed rows agree.
 */
#include "backoffice/labels/label_sources.h"

#include <cmath>
#include <map>

#include "platform/db/query.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::labels {

using platform::db::Query;

namespace {

// The column order is a contract with linha, which reads by index 0 to 18: a column put in the
// middle shifts the ones after it. The caller's from clause must supply the aliases tei, e, p and
// a.
QString colunas(const QString &produto, const QString &quantidade)
{
    return QStringLiteral(
               "select tei.ID_IDENTIFICADOR, %1 as PRODUTO, e.PRC_VENDA, p.COD_BARRA, %2 as QUANTIDADE, "
               "p.REFERENCIA, (select sp.PRC_PROMOCIONAL from SP_PRECO_PROMOCIONAL(tei.ID_IDENTIFICADOR) sp) "
               "as "
               "PRC_PROMOCIONAL, e.UNI_MEDIDA, p.PESO, e.PRC_ATACADO, e.QTD_ATACADO, p.QUANTIDADE_REF, "
               "p.UNIDADE_MEDIDA_REF, p.CONTROLA_LOTE_VENDA, a.ADICIONAL1, a.ADICIONAL2, p.DESC_CMPL, "
               "e.DESCRICAO, tei.ID_ESTOQUE ")
        .arg(produto, quantidade);
}

// Follows a from clause that defines tei. The left joins keep products without levels or
// additional texts, where inner joins would drop them. The trailing space lets a where clause be
// appended directly.
const QString kJuncoes = QStringLiteral("join TB_ESTOQUE e on e.ID_ESTOQUE = tei.ID_ESTOQUE "
                                        "join TB_EST_PRODUTO p on p.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR "
                                        "left join TB_EST_PROD_NIVEL1 n1 on n1.ID_NIVEL1 = p.ID_NIVEL1 "
                                        "left join TB_EST_PROD_NIVEL2 n2 on n2.ID_NIVEL2 = p.ID_NIVEL2 "
                                        "left join TB_EST_ADICIONAL a on a.ID_ESTOQUE = e.ID_ESTOQUE ");

// A null operand makes the whole SQL concatenation null, hence the coalesce around the level
// names. Description "Camisa" with levels "Azul" and "M" gives "Camisa - Azul / M"; with the
// second level alone it gives "Camisa / M".
const QString kProdutoNiveis = QStringLiteral(
    "e.DESCRICAO || case when p.ID_NIVEL1 is not null then ' - ' || coalesce(n1.DESCRICAO, '') else '' end "
    "|| case when p.ID_NIVEL2 is not null then ' / ' || coalesce(n2.DESCRICAO, '') else '' end");

// The indexes follow the select list of colunas.
TProdutoFonte linha(const Query &q)
{
    const auto s = [&](int i) { return q.field(i).asString(); };
    const auto d = [&](int i) { return q.field(i).isNull() ? 0.0 : q.field(i).asDouble(); };
    // A null price becomes zero, so a product without a promotional price is one that
    // ProdutoForaDaPromocao reports.
    const auto c = [&](int i) {
        return q.field(i).isNull() ? platform::Currency() : q.field(i).asCurrency();
    };
    TProdutoFonte p;
    p.identificador = q.field(0).asInteger();
    p.produto = s(1);
    p.prcVenda = c(2);
    p.codBarra = s(3);
    p.quantidade = d(4);
    p.referencia = s(5);
    p.prcPromocional = c(6);
    p.uniMedida = s(7);
    p.peso = d(8);
    p.prcAtacado = c(9);
    p.qtdAtacado = d(10);
    p.quantidadeRef = d(11);
    p.unidadeMedidaRef = s(12);
    p.controlaLoteVenda = s(13);
    p.adicional1 = s(14);
    p.adicional2 = s(15);
    p.descCmpl = s(16);
    p.descricao = s(17);
    p.idEstoque = q.field(18).isNull() ? 0 : q.field(18).asInteger();
    return p;
}

// Opens the query itself, so the parameters must be bound before the call.
std::vector<TProdutoFonte> todas(Query &q)
{
    std::vector<TProdutoFonte> r;
    q.open();
    for (; !q.eof(); q.next())
        r.push_back(linha(q));
    q.close();
    return r;
}

// The condition is appended to the base select as it stands: it has to begin with "where" and name
// the parameter :T, which receives the value.
std::vector<TProdutoFonte> procura(platform::db::Connection &conexao, const QString &condicao,
                                   const QString &valor)
{
    Query q(conexao, SqlProdutosRelacionar() + condicao + QStringLiteral(" order by tei.ID_IDENTIFICADOR"));
    q.param(QStringLiteral("T")).setString(valor);
    return todas(q);
}

} // namespace

int ArredondaQuantidade(double quantidade)
{
    const double r = std::nearbyint(quantidade); // the default rounding: to nearest, halves to even
    // Converting a double outside the range of int is undefined in C++, so the limits are applied
    // before the cast: 3000000000.0 gives 2147483647.
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483647.0)
        return -2147483647;
    return int(r);
}

int QuantidadeEtiquetasItem(TFonteProdutos fonte, bool quantidadeEmEstoque, int umParaCada, double quantidade)
{
    // The typed number counts for the stock source alone. With 3 typed and 12 in stock the answer
    // is 3, or 12 when the stock quantity is chosen; a related row of 2.5 gives 2 whatever was
    // typed.
    if (fonte == TFonteProdutos::Estoque && !quantidadeEmEstoque)
        return umParaCada;
    return ArredondaQuantidade(quantidade);
}

TProdutoEtiqueta ProdutoEtiqueta(const TProdutoFonte &p, TFonteProdutos fonte, int quantidade)
{
    TProdutoEtiqueta e;
    e.identificador = QString::number(p.identificador);
    e.referencia = p.referencia;
    // Related products print the name with its levels, the other sources the plain description;
    // PreparaDadosEtiquetaFast makes the same choice for the report templates.
    e.descricao = fonte == TFonteProdutos::Relacionar ? p.produto : p.descricao;
    e.codBarra = p.codBarra;
    e.prcVenda = p.prcVenda;
    e.prcPromocional = p.prcPromocional;
    e.quantidade = quantidade;
    return e;
}

QString SqlProdutosRelacionar()
{
    return colunas(kProdutoNiveis, QStringLiteral("p.QTD_ATUAL")) +
           QStringLiteral("from TB_EST_IDENTIFICADOR tei ") + kJuncoes;
}

std::vector<TProdutoFonte> ProdutosEstoque(platform::db::Connection &conexao,
                                           const QList<int> &identificadores)
{
    std::map<int, TProdutoFonte> achados;
    // Keeps the in-list and its parameters bounded: 450 identifiers run as three queries of 200,
    // 200 and 50.
    constexpr int kLote = 200;
    for (qsizetype i = 0; i < identificadores.size(); i += kLote) {
        QStringList marcas;
        const qsizetype fim = std::min<qsizetype>(identificadores.size(), i + kLote);
        // The markers restart at :I0 in each batch, and the binding loop below must number them
        // the same way.
        for (qsizetype k = i; k < fim; ++k)
            marcas << QStringLiteral(":I%1").arg(k - i);
        Query q(conexao,
                SqlProdutosRelacionar() +
                    QStringLiteral("where tei.ID_IDENTIFICADOR in (%1)").arg(marcas.join(QLatin1Char(','))));
        for (qsizetype k = i; k < fim; ++k)
            q.param(QStringLiteral("I%1").arg(k - i)).setInteger(identificadores[k]);
        for (TProdutoFonte &p : todas(q))
            achados[p.identificador] = std::move(p);
    }
    // The batches come back in no set order, so the result is rebuilt from the caller's list. An
    // identifier listed twice yields two rows, which is why the map entry is copied and not moved.
    std::vector<TProdutoFonte> r;
    for (int id : identificadores)
        if (const auto it = achados.find(id); it != achados.end())
            r.push_back(it->second);
    return r;
}

std::vector<TProdutoFonte> ProcuraProdutosRelacionar(platform::db::Connection &conexao, const QString &texto)
{
    if (texto.isEmpty())
        return {};
    const QString digitos = shared::ApenasNumeros(texto);
    std::vector<TProdutoFonte> r;
    // The length decides among texts made of digits: "123" searches the codes and finds 51234,
    // while the seven digits "1234567" fall through to the descriptions.
    if (digitos == texto && texto.size() <= 6) {
        r = procura(conexao,
                    QStringLiteral("where cast(tei.ID_IDENTIFICADOR as varchar(11)) like :T escape '\\'"),
                    QLatin1Char('%') + shared::PadraoLikeLiteral(texto) + QLatin1Char('%'));
    } else if ((digitos.size() == 8 || digitos.size() == 12 || digitos.size() == 13 || digitos.size() == 14 ||
                digitos.size() == 18) &&
               shared::ApenasLetras(texto).isEmpty()) {
        // The digits are counted without separators, but the comparison uses the text as typed.
        r = procura(
            conexao,
            QStringLiteral("where tei.ID_IDENTIFICADOR in (select b.ID_IDENTIFICADOR from TB_EST_PRODUTO b "
                           "where b.COD_BARRA = :T)"),
            texto);
    } else {
        r = procura(conexao,
                    QStringLiteral("where tei.ID_ESTOQUE in (select d.ID_ESTOQUE from TB_ESTOQUE d where "
                                   "d.DESCRICAO like :T escape '\\')"),
                    QLatin1Char('%') + shared::PadraoLikeLiteral(texto) + QLatin1Char('%'));
    }
    // Runs after whichever search came before, so a short number that is in no code can still
    // match a reference. This is an equality, so the text needs no pattern escaping.
    if (r.empty())
        r = procura(
            conexao,
            QStringLiteral("where tei.ID_IDENTIFICADOR in (select f.ID_IDENTIFICADOR from TB_EST_PRODUTO f "
                           "where f.REFERENCIA = :T)"),
            texto);
    return r;
}

std::vector<TNotaCompra> NotasCompra(platform::db::Connection &conexao, const QString &numero)
{
    const QString digitos = shared::ApenasNumeros(numero);
    // "is distinct from" keeps invoices whose status is null; a plain "<>" would leave them out.
    Query q(
        conexao,
        QStringLiteral("select ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, FORNECEDOR from V_NFC "
                       "where STATUS is distinct from 'C'%1 order by NF_NUMERO, ID_NFCOMPRA")
            .arg(digitos.isEmpty() ? QString() : QStringLiteral(" and cast(NF_NUMERO as varchar(20)) = :N")));
    // :N exists in the statement only when digits were given. Going through a number drops leading
    // zeros, so "000123" matches the cast text "123".
    if (!digitos.isEmpty())
        q.param(QStringLiteral("N")).setString(QString::number(digitos.toLongLong()));
    std::vector<TNotaCompra> r;
    q.open();
    for (; !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                     q.field(3).asString(), q.field(4).asString()});
    return r;
}

// An unknown invoice and an invoice without a supplier both give 0.
int FornecedorNotaCompra(platform::db::Connection &conexao, int idNfCompra)
{
    Query q(conexao, QStringLiteral("select ID_FORNEC from TB_NFCOMPRA where ID_NFCOMPRA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNfCompra);
    q.open();
    return q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
}

std::vector<TProdutoFonte> ProdutosNotaCompra(platform::db::Connection &conexao, int idNfCompra)
{
    if (idNfCompra <= 0)
        return {};
    // Rows follow the invoice items, so a product on two items comes twice, each with its own
    // quantity.
    Query q(conexao,
            colunas(QStringLiteral("e.DESCRICAO"), QStringLiteral("i.QTD_ITEM")) +
                QStringLiteral("from TB_NFC_ITEM i join TB_EST_IDENTIFICADOR tei on tei.ID_IDENTIFICADOR = "
                               "i.ID_IDENTIFICADOR ") +
                kJuncoes + QStringLiteral("where i.ID_NFCOMPRA = :ID order by i.ID_NFCITEM"));
    q.param(QStringLiteral("ID")).setInteger(idNfCompra);
    return todas(q);
}

// The last value of each row, the labels to print, starts at 0: a lot prints nothing until a
// quantity is typed.
std::vector<TLoteProduto> LotesProduto(platform::db::Connection &conexao, int identificador)
{
    Query q(conexao,
            QStringLiteral("select ID_LOTE, NUM_LOTE, DT_FABRICACAO, DT_VALIDAD, QTD_ATUAL from TB_LOTE "
                           "where ID_IDENTIFICADOR = :ID order by ID_LOTE"));
    q.param(QStringLiteral("ID")).setInteger(identificador);
    std::vector<TLoteProduto> r;
    q.open();
    for (; !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asDate(), q.field(3).asDate(),
                     q.field(4).isNull() ? 0.0 : q.field(4).asDouble(), 0.0});
    return r;
}

QString ValidaQuantidadeLote(double digitada, double atual)
{
    // Rounding comes before both tests: 2.4 typed against 2 passes as 2, while 3 against 2.5 is
    // refused because 2.5 counts as 2.
    const int q = ArredondaQuantidade(digitada);
    if (q < 0)
        return QStringLiteral("Não é permitido informar valores negativos.");
    if (q > ArredondaQuantidade(atual))
        return QStringLiteral("Quantidade informada é maior que a atual.");
    return QString();
}

std::vector<TLoteEtiqueta> LinhasLotes(int identificador, const std::vector<TLoteProduto> &lotes, int *total)
{
    std::vector<TLoteEtiqueta> r;
    for (const TLoteProduto &l : lotes) {
        const int q = ArredondaQuantidade(l.qtd);
        // A quantity of zero or less adds no row. Lots with 3 and 2 give five rows, the first
        // lot's three together.
        for (int k = 0; k < q; ++k)
            r.push_back({identificador, l.numLote, l.dataFabricacao.toString(QStringLiteral("dd/MM/yyyy")),
                         l.dataValidade.toString(QStringLiteral("dd/MM/yyyy"))});
    }
    if (total)
        *total = int(r.size());
    return r;
}

// An empty list answers nothing, like a list in which each product has a promotional price.
std::optional<std::size_t> ProdutoForaDaPromocao(const std::vector<TProdutoFonte> &produtos)
{
    for (std::size_t i = 0; i < produtos.size(); ++i)
        if (produtos[i].prcPromocional == platform::Currency())
            return i;
    return std::nullopt;
}

// Ends in a question, so the caller needs a yes or no answer; the related-products text is a plain
// notice.
QString MensagemForaPromocaoEstoque()
{
    return QStringLiteral(
        "Você selecionou a opção \"Preço Promocional\", porém o filtro na tela contém itens que "
        "estão fora da promoção. Filtre apenas os itens em promoção e realize o procedimento "
        "novamente.\r\rDeseja acessar nossa base de conhecimento para maiores informações?");
}

QString MensagemForaPromocaoRelacionar()
{
    return QStringLiteral(
        "Atenção: \r\rVocê selecionou a opção \"Preço Promocional\", porém a relação de itens "
        "para impressão contém itens que estão fora da promoção. Mantenha na relação de "
        "produtos apenas os itens em promoção e realize o procedimento novamente.");
}

QMap<QString, QString> VariaveisRelatorioEtiqueta(bool imprimirParcelamento, const QString &parcelas,
                                                  const QString &juro)
{
    // Doubling the quotes keeps a quote inside the text from ending the constant: O'B becomes
    // 'O''B'. ValorConstante undoes this when the variables reach the report.
    const auto cita = [](QString t) {
        return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    return {{QStringLiteral("ImprimirParcelamento"),
             imprimirParcelamento ? QStringLiteral("True") : QStringLiteral("False")},
            {QStringLiteral("Parcelas"), cita(parcelas)},
            {QStringLiteral("Juro"), cita(juro)}};
}

} // namespace tavil::backoffice::labels
