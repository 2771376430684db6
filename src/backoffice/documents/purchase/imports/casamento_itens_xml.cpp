/*
 * Matches the items of one document to active products. Building a TCasamentoItensXml reads the
 * supplier's link rows into memory, keyed by the supplier's code; Casa then takes one item at a
 * time, trying that map and, while no product is found, progressively looser searches, each run
 * through busca over the shared kProduto select. Items with more than one candidate gather in
 * m_varios across the Casa calls, so MensagemVariosProdutos is complete only after the last item.
 */
#include "backoffice/documents/purchase/imports/casamento_itens_xml.h"

#include "platform/db/query.h"
#include "platform/db/query_pool.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace {

// Ends inside the where clause, so a text appended to it has to begin with "and". The inner joins
// leave out stock rows without an identifier or a TB_EST_PRODUTO row, while the left joins keep
// products that have no level.
const QString kProduto =
    QStringLiteral("select tei.ID_IDENTIFICADOR, tes.ID_ESTOQUE, tes.DESCRICAO, tes.UNI_MEDIDA, tep.COD_NCM, "
                   "tes.GRADE_SERIE, "
                   "tn1.DESCRICAO as NIVEL1, tn2.DESCRICAO as NIVEL2 from TB_ESTOQUE tes "
                   "join TB_EST_IDENTIFICADOR tei on tei.ID_ESTOQUE = tes.ID_ESTOQUE "
                   "join TB_EST_PRODUTO tep on tep.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR "
                   "left join TB_EST_PROD_NIVEL1 tn1 on tn1.ID_NIVEL1 = tep.ID_NIVEL1 "
                   "left join TB_EST_PROD_NIVEL2 tn2 on tn2.ID_NIVEL2 = tep.ID_NIVEL2 "
                   "where tes.STATUS = 'A' ");

} // namespace

// "CAMISETA", "AZUL", "M" give "CAMISETA - AZUL / M"; with a blank level 1 the result is "CAMISETA
// / M", since each level brings its own separator.
QString DescricaoComNiveisXml(const QString &descricao, const QString &nivel1, const QString &nivel2)
{
    QString texto = descricao;
    if (!nivel1.trimmed().isEmpty())
        texto += QStringLiteral(" - ") + nivel1.trimmed();
    if (!nivel2.trimmed().isEmpty())
        texto += QStringLiteral(" / ") + nivel2.trimmed();
    return texto;
}

void BindCnpjFornecedorXml(platform::db::Query &q, const QString &cnpj)
{
    // Stripping to digits first lets the caller pass either form; the query text has to hold both
    // parameters, as the stored CNPJ may be in either one.
    const QString digitos = shared::ApenasNumeros(cnpj);
    q.param(QStringLiteral("CNPJ_MASCARA")).setString(shared::FormataCnpjCpf(digitos));
    q.param(QStringLiteral("CNPJ")).setString(digitos);
}

TCasamentoItensXml::TCasamentoItensXml(platform::db::Connection &conexao, const QString &cnpjFornecedor,
                                       TOpcoesCasamento opcoes)
    : m_conexao(conexao), m_opcoes(opcoes)
{
    const QString digitos = shared::ApenasNumeros(cnpjFornecedor);
    if (digitos.isEmpty())
        return; // no supplier (an import declaration): no links
    // Every link row of the active supplier in one reading: all of them tell which codes are parametrised;
    // the active links to active products match items.
    platform::db::ReusedQuery consulta(
        conexao,
        QStringLiteral(
            "select EFO.ID_IDENTIFICADOR, EFO.COD_NO_FORNECEDOR, EFO.UNI_MEDIDA, EFO.CST, EFO.CSOSN, "
            "EFO.COFINS, EFO.CST_COFINS, EFO.PIS, EFO.CST_PIS, EFO.ALIQ_ICMS, EFO.MVA, EFO.CFOP, "
            "EFO.STATUS as STATUS_VINCULO, TBE.STATUS as STATUS_PRODUTO "
            "from TB_ESTOQUE_FORNECEDOR EFO "
            "join TB_FORNECEDOR TBF on TBF.ID_FORNEC = EFO.ID_FORNEC "
            "and (TBF.CNPJ = :CNPJ_MASCARA or TBF.CNPJ = :CNPJ) and TBF.STATUS = 'A' "
            "left join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = EFO.ID_IDENTIFICADOR "
            "left join TB_ESTOQUE TBE on TBE.ID_ESTOQUE = EID.ID_ESTOQUE "
            "order by EFO.ID_EST_FORNEC"));
    platform::db::Query &q = *consulta;
    BindCnpjFornecedorXml(q, digitos);
    for (q.open(); !q.eof(); q.next()) {
        TVinculoFornecedorXml v;
        v.idIdentificador = q.field("ID_IDENTIFICADOR").asInteger();
        v.codigo = q.field("COD_NO_FORNECEDOR").asString();
        // Recorded before the status test below, so ItemParametrizado also answers yes for
        // inactive links and for links whose product is inactive or absent (the left joins keep
        // those rows).
        m_parametrizados.insert(qMakePair(v.codigo, v.idIdentificador));
        if (q.field("STATUS_VINCULO").asString() != u"A" || q.field("STATUS_PRODUTO").asString() != u"A")
            continue;
        v.unidade = q.field("UNI_MEDIDA").asString().trimmed();
        v.cst = q.field("CST").asString().trimmed();
        v.csosn = q.field("CSOSN").asString().trimmed();
        v.cofins = q.field("COFINS").asCurrency();
        v.cstCofins = q.field("CST_COFINS").asString().trimmed();
        v.pis = q.field("PIS").asCurrency();
        v.cstPis = q.field("CST_PIS").asString().trimmed();
        v.aliqIcms = q.field("ALIQ_ICMS").asCurrency();
        v.mva = q.field("MVA").asCurrency();
        v.cfop = q.field("CFOP").asString().trimmed();
        // Rows come in ID_EST_FORNEC order, so when a code is linked twice, say in rows 10 and 25,
        // row 10 decides the match, while both pairs stay in m_parametrizados.
        if (!m_vinculos.contains(v.codigo)) // the first row counts
            m_vinculos.insert(v.codigo, v);
    }
}

// Returns the first row of kProduto narrowed by the condition, whose order by therefore chooses
// the product. With no row, maisDeUm is left as the caller had it.
std::optional<TProdutoXml> TCasamentoItensXml::busca(const QString &condicao, const QString &valor,
                                                     const QString &valor2, bool &maisDeUm)
{
    platform::db::ReusedQuery consulta(m_conexao, kProduto + condicao);
    platform::db::Query &q = *consulta;
    q.param(QStringLiteral("V")).setString(valor);
    // Null, not merely empty, means the condition has no :V2 to bind.
    if (!valor2.isNull())
        q.param(QStringLiteral("V2")).setString(valor2);
    q.open();
    if (q.eof())
        return std::nullopt;
    TProdutoXml p;
    p.idIdentificador = q.field("ID_IDENTIFICADOR").asInteger();
    p.idEstoque = q.field("ID_ESTOQUE").asInteger();
    p.descricao = DescricaoComNiveisXml(q.field("DESCRICAO").asString(), q.field("NIVEL1").asString(),
                                        q.field("NIVEL2").asString());
    p.unidade = q.field("UNI_MEDIDA").asString().trimmed();
    p.ncm = q.field("COD_NCM").asString().trimmed();
    p.gradeSerie = q.field("GRADE_SERIE").asString().trimmed();
    // One step further is enough to tell a single match from several; the rows after that are not
    // read.
    q.next();
    maisDeUm = !q.eof();
    return p;
}

TCasamentoItem TCasamentoItensXml::Casa(const TItemParaCasar &item)
{
    TCasamentoItem r;
    bool maisDeUm = false;
    const auto vinculo = m_vinculos.constFind(item.cProd);
    if (vinculo != m_vinculos.constEnd()) {
        r.situacao = 3;
        r.vinculo = vinculo.value();
        r.produto = busca(QStringLiteral("and tei.ID_IDENTIFICADOR = cast(:V as integer)"),
                          QString::number(vinculo->idIdentificador), QString(), maisDeUm);
    }
    if (m_opcoes.sugerir) {
        // A blank or "SEM GTIN" cEANTrib falls back to cEAN, so both parameters then carry the
        // same code; otherwise the search accepts either of the two.
        const QString eanTrib = item.cEANTrib.trimmed();
        const QString gtin =
            eanTrib.isEmpty() || eanTrib.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) == 0
                ? item.cEAN.trimmed()
                : eanTrib;
        if (!r.produto && !item.cEAN.trimmed().isEmpty() && !m_opcoes.desconsiderarEAN && !gtin.isEmpty())
            r.produto = busca(QStringLiteral("and (tep.COD_BARRA = :V or tep.COD_BARRA = :V2) "
                                             "order by tei.ID_IDENTIFICADOR desc"),
                              item.cEAN.trimmed(), gtin, maisDeUm);
        if (!r.produto && !m_opcoes.desconsiderarDescricao && !item.descricao.isEmpty()) {
            r.produto = busca(QStringLiteral("and tes.DESCRICAO = :V order by tei.ID_IDENTIFICADOR desc"),
                              item.descricao, QString(), maisDeUm);
            // Tried when the exact description fails: "REFRIGERANTE COLA 350ML LATA" is searched
            // as "%REFRIGERANTE COLA 35%", anywhere in the stored description.
            if (!r.produto)
                r.produto =
                    busca(QStringLiteral("and tes.DESCRICAO like :V order by tei.ID_IDENTIFICADOR desc"),
                          QLatin1Char('%') + item.descricao.left(20) + QLatin1Char('%'), QString(), maisDeUm);
        }
    }
    if (r.produto) {
        // A product found without a link becomes 2; a linked code stays 3, even when no product
        // came back, so callers have to test produto separately.
        if (r.situacao != 3)
            r.situacao = 2;
        r.maisDeUm = maisDeUm;
        if (maisDeUm)
            m_varios << item.descricao;
    }
    return r;
}

QString TCasamentoItensXml::MensagemVariosProdutos() const
{
    if (m_varios.isEmpty())
        return {};
    QString texto = QStringLiteral("Mais de um produto encontrado para os itens: \r");
    for (const QString &d : m_varios)
        texto += QLatin1Char('\r') + d;
    return texto + QStringLiteral("\r\rO sistema selecionou o último item localizado.");
}

} // namespace tavil::backoffice
