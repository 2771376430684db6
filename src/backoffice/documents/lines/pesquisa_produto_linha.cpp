/*
 * Finds the product for what was typed on an invoice line, from free text, a code, a kit or a
 * scale label. PesquisaProduto is the main path: it tries ProcuraKit first, then builds a query
 * with MontaPesquisaIdentificador or MontaPesquisaProduto and loads the rows into cdsEstoque
 * through AbrePesquisa. Both builders extend the same SELECT, so their results have the same
 * columns, and LinhaAtual reads the current row by those names. LinhaEscolhida then tells whether
 * such a row is exactly what was typed. Scale labels are decoded apart, without the database.
 */
#include "backoffice/documents/lines/pesquisa_produto_linha.h"

#include <QStringList>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/dataset/provider.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::items {

using platform::Currency;

namespace {

// Accent- and case-insensitive text of an expression (the Portuguese comparison of descriptions).
QString SemAcento(const QString &expressao)
{
    // The CAST is needed because the UNICODE_CI_AI collation belongs to the UTF8 character set.
    // With it "acucar" finds "AÇÚCAR".
    return QStringLiteral("CAST(%1 AS VARCHAR(400) CHARACTER SET UTF8) COLLATE UNICODE_CI_AI").arg(expressao);
}

// A LIKE pattern that matches the text literally.
QString PadraoLiteral(const QString &texto)
{
    return shared::PadraoLikeLiteral(texto);
}

// These names are columns of the derived table TBE in SQLPesquisaProduto; one removed or renamed
// there breaks the text search.
const char *const kColunasDescricao[] = {"TBE.DESC_COM_NIVEL", "TBE.REFERENCIA", "TBE.REFERENCIA_SERV"};

} // namespace

// Builds texts such as "CAMISA - AZUL / M". In SQL, concatenating a null makes the whole result
// null, so each missing level has to yield '' or a product without levels would lose its
// description. The aliases E, TN1 and TN2 are those of the inner SELECT of SQLPesquisaProduto.
QString SQLDescricaoComNivel()
{
    return QStringLiteral("TRIM(E.DESCRICAO)"
                          " || CASE WHEN TN1.DESCRICAO IS NOT NULL AND TRIM(TN1.DESCRICAO) <> '' THEN ' - ' "
                          "|| TRIM(TN1.DESCRICAO) ELSE '' END"
                          " || CASE WHEN TN2.DESCRICAO IS NOT NULL AND TRIM(TN2.DESCRICAO) <> '' THEN ' / ' "
                          "|| TRIM(TN2.DESCRICAO) ELSE '' END");
}

// The inner SELECT is wrapped as TBE so that the computed DESC_COM_NIVEL can be filtered and
// sorted like a stored column. The text ends inside an open WHERE, which lets callers append " AND
// ...". PRC_VENDA is the first price present among promotion, wholesale and normal, while
// PRC_VAREJO is the normal price on its own. The COALESCE on TEP.STATUS keeps items with no
// TB_EST_PRODUTO row, which the left join returns with nulls.
QString SQLPesquisaProduto()
{
    return QStringLiteral(
               "SELECT TBE.* FROM ("
               " SELECT COALESCE((SELECT PRC_PROMOCIONAL FROM SP_PRECO_PROMOCIONAL(EID.ID_IDENTIFICADOR)),"
               " E.PRC_ATACADO, E.PRC_VENDA) AS PRC_VENDA,"
               " (SELECT PRC_PROMOCIONAL FROM SP_PRECO_PROMOCIONAL(EID.ID_IDENTIFICADOR)) AS PRC_PROMOCIONAL,"
               " E.PRC_ATACADO, E.PRC_VENDA AS PRC_VAREJO, %1 AS DESC_COM_NIVEL,"
               " E.ID_ESTOQUE, E.CST_PIS, E.CST_COFINS, E.PRC_CUSTO, E.ID_TIPOITEM, E.PIS, E.COFINS,"
               " E.GRADE_SERIE, E.ID_CTI, E.ID_CTI_CFE, E.ID_CTI_FCP, E.DESCRICAO, E.UNI_MEDIDA, E.MARGEM_LB,"
               " E.POR_COMISSAO, E.CFOP, E.CFOP_NF, E.OBSERVACAO, E.QTD_ATACADO, E.ALIQINTERNA, E.STATUS,"
               " E.INFCOMPLEMENTAR, E.ID_MOTIVO_DESO, E.CONTROLEESP, E.TP_PRC_ATACADO, E.ID_CTAPLA,"
               " E.COD_BENEF_CFOP,"
               " EID.ID_IDENTIFICADOR, TEP.COD_BARRA, TEP.COD_NCM, TEP.QTD_ATUAL, TEP.MVA, TEP.IPI, "
               "TEP.VLR_IPI,"
               " TEP.CST_IPI, TEP.CSOSN, TEP.CST, TEP.QTD_RESERV, TEP.QTD_POSVEN, TEP.PRC_MEDIO, "
               "TEP.DESC_CMPL,"
               " TEP.EXTIPI, TEP.FCI, TEP.CENQ, TEP.CONTROLA_LOTE_VENDA, TEP.BAIXA_LOTE_NFV, TEP.CST_CFE,"
               " TEP.CSOSN_CFE, TEP.REFERENCIA, TEP.QTD_MINIM, TEP.CONTROLA_LOCAIS, TEP.COD_BENEF,"
               " TEP.COD_BENEF_CFE,"
               " ESS.ISS_ALIQ, ESS.COD_NBS, ESS.REFERENCIA AS REFERENCIA_SERV"
               " FROM TB_ESTOQUE E"
               " LEFT JOIN TB_EST_IDENTIFICADOR EID ON EID.ID_ESTOQUE = E.ID_ESTOQUE"
               " LEFT JOIN TB_EST_PRODUTO TEP ON TEP.ID_IDENTIFICADOR = EID.ID_IDENTIFICADOR"
               " LEFT JOIN TB_EST_PROD_NIVEL1 TN1 ON TN1.ID_NIVEL1 = TEP.ID_NIVEL1"
               " LEFT JOIN TB_EST_PROD_NIVEL2 TN2 ON TN2.ID_NIVEL2 = TEP.ID_NIVEL2"
               " LEFT JOIN TB_EST_SERVICO ESS ON ESS.ID_IDENTIFICADOR = EID.ID_IDENTIFICADOR"
               " WHERE COALESCE(TEP.STATUS, 'A') = 'A') TBE"
               " WHERE TBE.STATUS = 'A'")
        .arg(SQLDescricaoComNivel());
}

// Joins the ways of matching the text with OR. The parameters are positional, so each value has to
// be added to c.valores in the order its "?" appears in the final SQL: ID_ESTOQUE, the description
// columns, the bar code, then the identifier.
TConsulta MontaPesquisaProduto(const QString &textoDigitado, TModoPesquisa modo)
{
    const QString texto = textoDigitado.trimmed();
    const QString maiusculo = texto.toUpper();
    TConsulta c;
    QStringList ou;

    bool soDigitos = !texto.isEmpty();
    for (const QChar ch : texto)
        soDigitos = soDigitos && ch.isDigit();
    // Nine digits at most, since 999999999 still fits an int and ten digits may not. A 13-digit
    // bar code therefore skips this condition and is matched by COD_BARRA.
    if (soDigitos && texto.size() <= 9) {
        ou << QStringLiteral("TBE.ID_ESTOQUE = ?");
        c.valores << texto.toInt();
    }

    QStringList porColuna;
    for (const char *coluna : kColunasDescricao) {
        const QString col = SemAcento(QString::fromLatin1(coluna));
        switch (modo) {
        case TModoPesquisa::CampoInteiro:
            porColuna << QStringLiteral("%1 = ?").arg(col);
            c.valores << maiusculo;
            break;
        case TModoPesquisa::ComecandoCom:
            // The ESCAPE clause goes with PadraoLiteral: a % or _ that was typed is searched as a
            // character and not as a wildcard.
            porColuna << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(col);
            c.valores << PadraoLiteral(maiusculo) + u'%';
            break;
        // Every word has to occur in the same column, in any order. "camisa azul" gives two
        // patterns for each of the three columns, six values in all, and also finds "AZUL CAMISA".
        case TModoPesquisa::Contendo: {
            QStringList e;
            for (const QString &pedaco : maiusculo.split(u' ', Qt::SkipEmptyParts)) {
                e << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(col);
                c.valores << u'%' + PadraoLiteral(pedaco) + u'%';
            }
            // Text with no words gives no pieces; the column is then left out, because an empty
            // "()" would be invalid SQL. No value was added for it either, so the positions still
            // agree.
            if (!e.isEmpty())
                porColuna << u'(' + e.join(QStringLiteral(" AND ")) + u')';
            break;
        }
        }
    }
    ou << porColuna;

    // typed as wide as the description's text, so that a text longer than the column only fails to match
    ou << QStringLiteral("TBE.COD_BARRA = CAST(? AS VARCHAR(400) CHARACTER SET UTF8)");
    // Bound as typed, without the upper-casing used for the descriptions.
    c.valores << texto;
    bool ok = false;
    const int ident = texto.toInt(&ok);
    ou << QStringLiteral("TBE.ID_IDENTIFICADOR = ?");
    // Text that is not an int, including a number too large for one, binds 0, so the "?" already
    // written keeps its value.
    c.valores << (ok ? ident : 0);

    // The parentheses are essential: AND binds tighter than OR, and without them the STATUS = 'A'
    // filter would cover the first alternative only.
    c.sql = SQLPesquisaProduto() + QStringLiteral(" AND (") + ou.join(QStringLiteral(" OR ")) +
            QStringLiteral(") ORDER BY TBE.DESC_COM_NIVEL");
    return c;
}

TConsulta MontaPesquisaIdentificador(int idIdentificador, bool apenasBalanca)
{
    TConsulta c;
    c.sql = SQLPesquisaProduto() + QStringLiteral(" AND TBE.ID_IDENTIFICADOR = ?");
    c.valores << idIdentificador;
    if (apenasBalanca)
        c.sql += QStringLiteral(" AND TBE.UNI_MEDIDA IN ('KG', 'KU')");
    return c;
}

bool ContemAspas(const QString &texto)
{
    return texto.contains(u'"') || texto.contains(u'\'');
}

// Looks for a kit by reference, ignoring case, or by bar code as typed, and uses the first row
// returned. The left joins keep a match whose TB_EST_KIT_ITEM row is absent.
std::optional<TKitEncontrado> ProcuraKit(platform::db::Connection &conexao, const QString &textoDigitado)
{
    const QString texto = textoDigitado.trimmed();
    // a package's bar code and reference hold 18 characters: a longer text (a description) is none of
    // them, and binding it to those columns would be refused by the engine
    constexpr int kTamanhoCodigoKit = 18;
    if (texto.isEmpty() || texto.size() > kTamanhoCodigoKit)
        return std::nullopt;
    platform::db::Query q(conexao);
    q.setSql(QStringLiteral(
        "SELECT FK.ID_KIT, FK.ID_IDENTIFICADOR, KI.QTD_ITEM, KI.VLR_ITEM FROM TB_EST_FATOR_KIT FK"
        " LEFT JOIN TB_EST_KIT K ON K.ID_KIT = FK.ID_KIT"
        " LEFT JOIN TB_EST_KIT_ITEM KI ON KI.ID_KIT = FK.ID_KIT AND KI.ID_IDENTIFICADOR = FK.ID_IDENTIFICADOR"
        " WHERE UPPER(FK.REFERENCIA) = :REF OR FK.COD_BARRA = :BARRA"));
    q.param(QStringLiteral("REF")).setString(texto.toUpper());
    q.param(QStringLiteral("BARRA")).setString(texto);
    q.open();
    if (q.eof())
        return std::nullopt;
    TKitEncontrado k;
    k.idKit = q.field(0).asInteger();
    k.idIdentificador = q.field(1).asInteger();
    // A null quantity, as when the kit item row is absent, counts as 1.
    k.qtdItem = q.field(2).isNull() ? Currency(1) : q.field(2).asCurrency();
    k.vlrItem = q.field(3).asCurrency();
    return k;
}

void AbrePesquisa(platform::db::Connection &conexao, platform::dataset::ClientDataSet &cdsEstoque,
                  const TConsulta &consulta)
{
    shared::CarregaDataSet(conexao, cdsEstoque, consulta.sql, consulta.valores);
}

// A kit takes precedence over a product with the same code, and `modo` is then not used. bkit says
// that a kit was found, not that cdsEstoque has a row: the search by identifier still leaves out
// inactive products.
TResultadoPesquisa PesquisaProduto(platform::db::Connection &conexao,
                                   platform::dataset::ClientDataSet &cdsEstoque, const QString &texto,
                                   TModoPesquisa modo)
{
    TResultadoPesquisa r;
    r.kit = ProcuraKit(conexao, texto);
    if (r.kit) {
        r.bkit = true;
        AbrePesquisa(conexao, cdsEstoque, MontaPesquisaIdentificador(r.kit->idIdentificador));
    } else {
        AbrePesquisa(conexao, cdsEstoque, MontaPesquisaProduto(texto, modo));
    }
    return r;
}

// Layout read: "2", five digits of identifier, "0", five digits of value; anything after the
// twelfth character is ignored. "2001230012505" gives identifier 123 and, as a price label, 12.50;
// as a weight label it gives 1250, which QuantidadeEtiquetaPeso turns into a quantity.
std::optional<TEtiquetaBalanca> LeEtiquetaBalanca(const QString &codigo, bool etiquetaPreco)
{
    // The length test comes first because at(6) needs a string of at least seven characters.
    if (codigo.size() < 12 || !codigo.startsWith(u'2') || codigo.at(6) != u'0')
        return std::nullopt;
    bool ok = false;
    TEtiquetaBalanca e;
    e.idIdentificador = codigo.mid(1, 5).toInt(&ok);
    if (!ok)
        return std::nullopt;
    if (etiquetaPreco) {
        const qint64 centavos = codigo.mid(6, 6).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        // Currency counts ten-thousandths in raw form, so cents are multiplied by 100: 1250
        // becomes 125000, that is 12.50.
        e.valor = Currency::fromRaw(centavos * 100);
    } else {
        const qint64 lido = codigo.mid(7, 5).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        e.valor = Currency(lido);
    }
    return e;
}

Currency QuantidadeEtiquetaPeso(Currency lido, const QString &unidade)
{
    // A label in KG carries thousandths, so 1250 becomes 1.25; for other units the number read is
    // the quantity itself.
    return unidade.trimmed().toUpper() == QLatin1String("KG") ? lido / Currency(1000) : lido;
}

// Stricter than the SQL search: accents count in the description, and the codes are compared as
// text, so "0123" does not match 123 although the query finds it.
bool LinhaEscolhida(const TLinhaPesquisa &linha, const QString &textoDigitado)
{
    const QString texto = textoDigitado.trimmed();
    if (texto.isEmpty())
        return false;
    if (linha.descComNivel.trimmed().compare(texto, Qt::CaseInsensitive) == 0)
        return true;
    if (QString::number(linha.idEstoque) == texto)
        return true;
    if (!linha.codBarra.trimmed().isEmpty() && linha.codBarra.trimmed() == texto)
        return true;
    // The identifier alone is enough only when the row has a sale price other than zero; the other
    // matches do not look at the price.
    return QString::number(linha.idIdentificador) == texto && !linha.prcVenda.isZero();
}

TLinhaPesquisa LinhaAtual(const platform::dataset::ClientDataSet &cdsEstoque)
{
    TLinhaPesquisa l;
    // With no record there are no values to read, so a closed or empty dataset gives a default
    // TLinhaPesquisa.
    if (!cdsEstoque.active() || cdsEstoque.isEmpty())
        return l;
    l.descComNivel = cdsEstoque.fieldByName(QStringLiteral("DESC_COM_NIVEL")).asString();
    l.idEstoque = int(cdsEstoque.fieldByName(QStringLiteral("ID_ESTOQUE")).asInteger());
    l.codBarra = cdsEstoque.fieldByName(QStringLiteral("COD_BARRA")).asString();
    l.idIdentificador = int(cdsEstoque.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger());
    l.prcVenda = cdsEstoque.fieldByName(QStringLiteral("PRC_VENDA")).asCurrency();
    return l;
}

} // namespace tavil::backoffice::items
