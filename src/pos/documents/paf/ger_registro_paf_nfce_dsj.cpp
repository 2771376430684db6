/*
 * Loads the rows of the period dtIni to dtFim into FscPAF, the record tree that the class later
 * writes out as text. GeraD and GeraJ read the child rows first, group them in a hash under their
 * parent's key and then move them beneath each parent, which avoids a query for each parent; GeraS
 * runs its item query again for each account. A row whose key check fails is still added, with
 * RegistroValido carrying the outcome. GeraS and GeraJ take the CNPJ from RegistroU1, so that
 * record must be filled before they run.
 */
#include "pos/documents/paf/ger_registro_paf_nfce.h"

#include "pos/documents/paf/campos_consulta.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/sale_data/le_documentos_paf_venda.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/text/text_normalization.h"

#include <QHash>
#include <QPair>

#include <vector>

// The DAV (block D), the table accounts (block S) and the issued NFC-e (block J).
namespace tavil::pos {

using platform::Currency;
using platform::TDateTime;
using platform::db::Query;

namespace {

using paf_campos::texto;
using paf_campos::valor;

// The result has exactly the asked width, and longer text loses its front, not its end: for width
// 5, "57" gives "00057" and "1234567" gives "34567".
QString zeros(const QString &valor, int tamanho)
{
    return valor.rightJustified(tamanho, u'0').right(tamanho);
}

QString digitos(const QString &valor, int tamanho)
{
    // Punctuation goes before the padding, so it takes up no places: "12.345-6" at width 10 gives
    // "0000123456". Text without digits gives all zeros.
    return zeros(shared::ApenasNumeros(valor), tamanho);
}

// The text cut or padded with blanks to the width.
QString largura(const QString &valor, int tamanho)
{
    // The last argument makes Qt cut longer text as well as pad shorter text. At width 3, "KG"
    // becomes "KG " and "CAIXA" becomes "CAI"; without it the long one would overflow its column.
    return valor.leftJustified(tamanho, u' ', true);
}

// Gives exactly one character even for an empty column, where a blank holds the place: " t1" gives
// "t".
QString primeiraLetra(const QString &valor)
{
    const QString t = valor.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t.left(1);
}

// The number of decimals a column gives by its first character; anything else stops the run.
int casas(const Query &q, const char *campo)
{
    // Text such as "2" or "2,000" gives 2. A blank column counts as an error, not as zero
    // decimals, and the exception leaves the calling method before the row's record is complete.
    const QString t = texto(q, campo).trimmed();
    if (t.isEmpty() || !t.at(0).isDigit())
        throw ErroRegistroPAF(QStringLiteral("Número de casas decimais inválido em %1: \"%2\".")
                                  .arg(QLatin1String(campo), t));
    return t.at(0).digitValue();
}

TDateTime dataHora(const Query &q, const char *data, const char *hora)
{
    const QDate d = q.field(QLatin1String(data)).asDate();
    const auto h = q.field(QLatin1String(hora));
    // A null time becomes midnight, so a row with only a date keeps that date.
    return TDateTime::fromDateTime(QDateTime(d, h.isNull() ? QTime(0, 0) : h.asTime()));
}

// Whether the row's stored key is the digest of its content, as the key writer computes it from the same
// view (the row holds every column of the register's view, in order).
bool chaveDaLinha(const Query &q, const QString &tipo)
{
    const QString chave = shared::DigestoPAF(shared::ConteudoRegistroPAF(q, tipo));
    // Both sides go to upper case and the stored key loses its outer blanks, so neither letter
    // case nor column padding makes an unchanged row look altered.
    return chave.toUpper() == texto(q, "CHAVE").trimmed().toUpper();
}

QString tituloDav(int modulo)
{
    switch (modulo) {
    case 4:
        return QStringLiteral("PEDIDO");
    case 17:
        return QStringLiteral("ORCAMENTO");
    case 22:
        return QStringLiteral("ORDEM DE SERVICO");
    // An unlisted module gives no title, which GeraD pads to 30 blanks; its DAV is still listed.
    default:
        return {};
    }
}

} // namespace

// Builds one D2 for each DAV, with its D3 items and D4 changes beneath it. Both hashes must be
// complete before the DAV loop, since each DAV looks up its children there. Each query filters on
// its own date column, so children read for a DAV outside the period are never attached.
void TGeraRegistroPAFNFCe::GeraD()
{
    // The items and item changes of the period are read once each and matched to their own DAV: items by
    // number and module (an order and a service order of one number keep their own), changes by number.
    QHash<QPair<int, qint64>, std::vector<fiscal::paf::TRegistroD3>> itensPorDav;
    // The sort decides the item numbers: NUM_ITEM is the place in the list, so ID_ITEMPED has to
    // stay the last sort key.
    Query itens(m_conexao, QStringLiteral("select * from V_CUPOM_PAF_D3 where DATA_LACTO between :INI and :FIM "
                                          "order by ID_MODULO, ID_PEDIDO, ID_ITEMPED"));
    itens.param(QStringLiteral("INI")).setDate(dtIni);
    itens.param(QStringLiteral("FIM")).setDate(dtFim);
    for (itens.open(); !itens.eof(); itens.next()) {
        auto &lista = itensPorDav[{itens.field(QStringLiteral("ID_MODULO")).asInteger(),
                                   itens.field(QStringLiteral("ID_PEDIDO")).asInt64()}];
        auto &d3 = lista.emplace_back();
        d3.DT_INCLUSAO = TDateTime::fromDate(itens.field(QStringLiteral("DATA_LACTO")).asDate());
        // The size already counts the record just added, so numbering starts at 1 and restarts for
        // each pair of module and DAV: the third row of an order gets 3.
        d3.NUM_ITEM = int(lista.size());
        d3.COD_ITEM = zeros(texto(itens, "COD_BARRA").trimmed(), 14);
        d3.DESC_ITEM = largura(texto(itens, "DESCRICAO"), 100);
        d3.QTDE_ITEM = valor(itens, "QTD_ITEM");
        d3.UNI_ITEM = largura(texto(itens, "UNI_MEDIDA"), 3);
        d3.VL_UNIT = valor(itens, "VLR_UNITARIO");
        d3.VL_DESCTO = valor(itens, "VLR_DESCONTO");
        d3.VL_TOTAL = valor(itens, "VLR_TOTAL_LIQ");
        d3.SIT_TRIB = primeiraLetra(texto(itens, "ST"));
        d3.ALIQ = valor(itens, "ALIQUOTA");
        d3.IND_CANC = primeiraLetra(texto(itens, "ITEM_CANCEL"));
        d3.DEC_QTDE_ITEM = casas(itens, "CASAS_QTD");
        d3.DEC_VL_UNIT = casas(itens, "CASAS_VLR");
        d3.RegistroValido =
            shared::TrataChavePAFDaConsulta(&m_conexao, QStringLiteral("D3"), itens, shared::kModoConfere);
    }

    QHash<qint64, std::vector<fiscal::paf::TRegistroD4>> alteracoesPorDav;
    // Changes are listed in the order they were made within a DAV; ID settles those with the same
    // date and time.
    Query alteracoes(m_conexao, QStringLiteral("select * from V_CUPOM_PAF_D4 where DT_ALTER between :INI and :FIM "
                                               "order by ID_PEDIDO, DT_ALTER, HR_ALTER, ID"));
    alteracoes.param(QStringLiteral("INI")).setDate(dtIni);
    alteracoes.param(QStringLiteral("FIM")).setDate(dtFim);
    for (alteracoes.open(); !alteracoes.eof(); alteracoes.next()) {
        const qint64 dav = alteracoes.field(QStringLiteral("ID_PEDIDO")).asInt64();
        auto &d4 = alteracoesPorDav[dav].emplace_back();
        d4.NUM_DAV = zeros(QString::number(dav), 13);
        d4.DT_ALT = dataHora(alteracoes, "DT_ALTER", "HR_ALTER");
        d4.COD_ITEM = zeros(texto(alteracoes, "COD_BARRA").trimmed(), 14);
        d4.DESC_ITEM = texto(alteracoes, "DESCRICAO");
        d4.QTDE_ITEM = valor(alteracoes, "QTD_ITEM");
        d4.UNI_ITEM = largura(texto(alteracoes, "UNI_MEDIDA"), 3);
        d4.VL_UNIT = valor(alteracoes, "VLR_UNITARIO");
        d4.VL_DESCTO = valor(alteracoes, "VLR_DESC");
        d4.VL_TOTAL = valor(alteracoes, "VLR_TOTAL_LIQ");
        d4.SIT_TRIB = primeiraLetra(texto(alteracoes, "ST"));
        d4.ALIQ = valor(alteracoes, "ALIQUOTA");
        d4.IND_CANC = primeiraLetra(texto(alteracoes, "ITEM_CANCEL"));
        // The decimals are read here as integers, so the check in casas, which can stop the D3
        // loop, does not apply to D4.
        d4.DEC_QTDE_ITEM = alteracoes.field(QStringLiteral("CASAS_DEC_QTD")).asInteger();
        d4.DEC_VL_UNIT = alteracoes.field(QStringLiteral("CASAS_DEC_VLR_UNIT")).asInteger();
        d4.TIP_ALT = texto(alteracoes, "TIPO_ALTER");
        d4.RegistroValido = chaveDaLinha(alteracoes, QStringLiteral("D4"));
    }

    Query davs(m_conexao, QStringLiteral("select * from V_CUPOM_PAF_D2 where DT_PEDIDO between :INI and :FIM "
                                         "order by DT_PEDIDO, ID_PEDIDO"));
    davs.param(QStringLiteral("INI")).setDate(dtIni);
    davs.param(QStringLiteral("FIM")).setDate(dtFim);
    int n = 0;
    for (davs.open(); !davs.eof(); davs.next()) {
        // Refreshes the wait text on rows 1, 101, 201 and so on, not on each row.
        if (++n % 100 == 1)
            aguarde(QStringLiteral("Gerando D2"), n, 0);
        const qint64 id = davs.field(QStringLiteral("ID_PEDIDO")).asInt64();
        const int modulo = davs.field(QStringLiteral("ID_MODULO")).asInteger();
        // D1 is set anew on each pass with the same CNPJ. With no DAV in the period the loop never
        // runs and D1 keeps what it held.
        FscPAF.PAF_D.RegistroD1 = {};
        FscPAF.PAF_D.RegistroD1.CNPJ = CNPJEmitente;
        auto &d2 = FscPAF.PAF_D.RegistroD2.New();
        // Ten digits and three blanks fill 13 characters: DAV 57 gives "0000000057   ". The D4
        // records write the same number as 13 digits, "0000000000057".
        d2.NUM_DAV = zeros(QString::number(id), 10) + QStringLiteral("   ");
        d2.DT_DAV = TDateTime::fromDate(davs.field(QStringLiteral("DT_PEDIDO")).asDate());
        d2.TIT_DAV = largura(tituloDav(modulo), 30);
        d2.VLT_DAV = valor(davs, "TOT_PEDIDO");
        d2.NOME_CLIENTE = largura(texto(davs, "CLIENTE"), 40);
        d2.CPF_CNPJ = digitos(texto(davs, "CGC_CPF"), 14);
        d2.RegistroValido = chaveDaLinha(davs, QStringLiteral("D2"));
        // The hash returns a copy of the list, or an empty one for an unknown key, so moving its
        // records out leaves the hash whole. The changes rely on this: they are keyed by number
        // alone, and two DAVs of one number in different modules both receive them.
        for (auto &item : itensPorDav.value({modulo, id}))
            d2.RegistroD3.New() = std::move(item);
        for (auto &alteracao : alteracoesPorDav.value(id))
            d2.RegistroD4.New() = std::move(alteracao);
    }
}

// Builds one S2 for each table account, with its S3 items beneath it. An account without items
// still gets its S2.
void TGeraRegistroPAFNFCe::GeraS()
{
    Query contas(m_conexao,
                 QStringLiteral("select S.ID_PREVENDA, S.DT_PREVENDA, S.HR_PREVENDA, S.DESC_CARTAO, "
                                "S.TOTAL_PREVENDA, (select max(M.CODIGO) from TB_CONF_MESA_PAF M "
                                "where M.CODMESA = S.ID_PREVENDA) as COD_CONF_MESA, S.COO_CONF_MESA, "
                                "S.ECF_CONF_MESA, S.CHAVE from V_CUPOM_PAF_S2 S "
                                "where S.DT_PREVENDA between :INI and :FIM "
                                "order by S.DT_PREVENDA, S.HR_PREVENDA, S.ID_PREVENDA"));
    contas.param(QStringLiteral("INI")).setDate(dtIni);
    contas.param(QStringLiteral("FIM")).setDate(dtFim);
    // The columns are named because chaveDaLinha digests the row as selected: adding, dropping or
    // moving one here changes the digest, and unaltered S3 rows would then fail their check. The
    // date range applies to the items too, not only to their account.
    Query itens(m_conexao,
                QStringLiteral("select ID_ITEMPREV, DT_PREVENDA, HR_PREVENDA, DESC_CARTAO, ID_PREVENDA, CODIGO, "
                               "DESCRICAO, QUANTIDADE, MEDIDA, VALOR_UNITARIO, CHAVE from V_CUPOM_PAF_S3 "
                               "where ID_PREVENDA = :ID and DT_PREVENDA between :INI and :FIM "
                               "order by DESC_CARTAO, ID_ITEMPREV"));
    const QString cnpj = FscPAF.PAF_U.RegistroU1.CNPJ;
    int n = 0;
    for (contas.open(); !contas.eof(); contas.next()) {
        aguarde(QStringLiteral("Gerando S2"), ++n, 0);
        const qint64 id = contas.field(QStringLiteral("ID_PREVENDA")).asInt64();
        auto &s2 = FscPAF.PAF_S.RegistroS2.New();
        s2.CNPJ = cnpj;
        s2.DT_ABER = dataHora(contas, "DT_PREVENDA", "HR_PREVENDA");
        s2.NUM_MESA = QString::number(id);
        s2.VL_TOT = valor(contas, "TOTAL_PREVENDA");
        const auto conferencia = contas.field(QStringLiteral("COD_CONF_MESA"));
        // The subselect gives null when the table has no row in TB_CONF_MESA_PAF. COO_CM then
        // keeps its initial value; otherwise 123 is written as "000123".
        if (!conferencia.isNull() && conferencia.asInt64() > 0)
            s2.COO_CM = zeros(QString::number(conferencia.asInt64()), 6);
        s2.RegistroValido =
            shared::TrataChavePAF(&m_conexao, QStringLiteral("S2"), int(id), shared::kModoConfere);

        // One query object serves all accounts: it is closed, given the next account's number and
        // opened again.
        itens.close();
        itens.param(QStringLiteral("ID")).setInteger(id);
        itens.param(QStringLiteral("INI")).setDate(dtIni);
        itens.param(QStringLiteral("FIM")).setDate(dtFim);
        for (itens.open(); !itens.eof(); itens.next()) {
            auto &s3 = s2.RegistroS3.New();
            s3.COD_ITEM = zeros(texto(itens, "CODIGO").trimmed(), 14);
            s3.DESC_ITEM = texto(itens, "DESCRICAO");
            s3.NUM_MESA = QString::number(id);
            s3.QTDE_ITEM = valor(itens, "QUANTIDADE");
            s3.UNI_ITEM = largura(texto(itens, "MEDIDA"), 3);
            // Half-even rounding sends a tie to the even digit: 2.345 gives 2.34 and 2.355 gives
            // 2.36.
            s3.VL_UNIT = valor(itens, "VALOR_UNITARIO").rounded(2, platform::RoundingMode::HalfEven);
            // The decimals come from the object's own settings, the same for every item, and not
            // from the row as in D3.
            s3.QTDE_DECIMAL = ilCasasQtd;
            s3.VL_DECIMAL = ilCasasValor;
            s3.RegistroValido = chaveDaLinha(itens, QStringLiteral("S3"));
        }
    }
}

// Groups the J2 items by document first, then walks the J1 documents and hands each its items.
// Items whose document is not in the J1 list go nowhere.
void TGeraRegistroPAFNFCe::GeraJ()
{
    // The items of the period are read once and matched to their own document by its identifier, not by
    // its number alone: two documents of one number in two series keep their own items.
    struct ItensDocumento
    {
        QString idCti;
        std::vector<fiscal::paf::TRegistroJ2> itens;
    };
    QHash<qint64, ItensDocumento> porDocumento;
    Query itens(m_conexao, QStringLiteral("select * from V_CUPOM_PAF_J2_NFCE_CONTING where DT_EMISSAO between "
                                          ":INI and :FIM order by ID, NUM_ITEM, ID_ITEM"));
    itens.param(QStringLiteral("INI")).setDate(dtIni);
    itens.param(QStringLiteral("FIM")).setDate(dtFim);
    int n = 0;
    for (itens.open(); !itens.eof(); itens.next()) {
        if (++n % 1000 == 1)
            aguarde(QStringLiteral("Gerando J2"), n, 0);
        ItensDocumento &documento = porDocumento[itens.field(QStringLiteral("ID")).asInt64()];
        // This test has to come before the new record is added, as it recognises the document's
        // first row. The sort puts the lowest NUM_ITEM first, so that item supplies ID_CTI for the
        // whole document.
        if (documento.itens.empty())
            documento.idCti = texto(itens, "ID_CTI");
        auto &j2 = documento.itens.emplace_back();
        j2.DATA_EMISSAO = TDateTime::fromDate(itens.field(QStringLiteral("DT_EMISSAO")).asDate());
        j2.NUMERO_ITEM = texto(itens, "NUM_ITEM");
        j2.CODIGO_PRODUTO = texto(itens, "COD_BARRA");
        j2.DESCRICAO = texto(itens, "DESCRICAO");
        j2.QUANTIDADE = valor(itens, "QTD_ITEM");
        j2.UNIDADE = texto(itens, "UNI_MEDIDA");
        j2.VALOR_UNITARIO = valor(itens, "VLR_UNITARIO");
        j2.DESCONTO_ITEM = valor(itens, "VLR_DESC");
        j2.ACRESCIMO_ITEM = valor(itens, "VLR_ACRESCIMO");
        j2.VALOR_LIQUIDO = valor(itens, "VLR_LIQUIDO");
        j2.CASAS_DECIMAIS_QTDE = texto(itens, "CASAS_QTD");
        j2.CASAS_DECIMAIS_VAL_UNIT = texto(itens, "CASAS_PRECO");
        j2.NUMERO_NOTA = texto(itens, "NF_NUMERO");
        j2.SERIE_NOTA = texto(itens, "NF_SERIE");
        j2.CHAVE_NF = texto(itens, "CHAVE_ACESSO");
        j2.RegistroValido =
            shared::TrataChavePAFDaConsulta(&m_conexao, QStringLiteral("J2"), itens, shared::kModoConfere);
    }

    const QString cnpj = FscPAF.PAF_U.RegistroU1.CNPJ;
    n = 0;
    for (const TDocumentoJ1Venda &documento : DocumentosJ1NFCe(m_conexao, dtIni, dtFim)) {
        if (++n % 500 == 1)
            aguarde(QStringLiteral("Gerando J1"), n, 0);
        auto &j1 = FscPAF.PAF_J.RegistroJ1.New();
        j1.CNPJ = cnpj;
        j1.DATA_EMISSAO = TDateTime::fromDate(documento.emissao);
        j1.SUBTOTAL = documento.subTotal;
        j1.DESC_SUBTOTAL = documento.desconto;
        j1.INDICADOR_DESC = QStringLiteral("V");
        j1.ACRES_SUBTOTAL = documento.acrescimo;
        j1.INDICADOR_ACRES = QStringLiteral("V");
        j1.VALOR_LIQUIDO = documento.totalLiquido;
        j1.TIPOEMISSAO = documento.tipoDocumento;
        j1.CHAVE_NF = digitos(documento.chaveAcesso, 44);
        j1.NUMERO_NOTA = digitos(documento.numero, 10);
        j1.SERIE_NOTA = largura(documento.serie, 3);
        j1.CPFCNPJ_CLIENTE = digitos(documento.cpfCnpj, 14);
        j1.RegistroValido = documento.chaveValida;
        // A document with no items in the hash keeps its J1 line, without any J2 beneath it.
        const auto achado = porDocumento.find(documento.id);
        if (achado == porDocumento.end())
            continue;
        // The document's totaliser comes from its first item and goes to every item.
        const QString totalizador = TotalizadorParcialPAF(achado->idCti);
        for (auto &item : achado->itens) {
            auto &j2 = j1.RegistroJ2.New();
            // The item is moved out of the hash itself, unlike in GeraD, so its text is gone from
            // there afterwards; this counts on a document identifier coming only once. The
            // totaliser is set after the move, because the move replaces the whole record.
            j2 = std::move(item);
            j2.TOTALIZADOR_PARCIAL = totalizador;
        }
    }
}

// Turns a tax code into the totaliser text: a letter alone, or S or T followed by the rate as at
// least four digits in hundredths of a percent.
QString TGeraRegistroPAFNFCe::TotalizadorParcialPAF(const QString &idCti)
{
    const QString letra = idCti.trimmed().left(1).toUpper();
    // These three letters carry no rate, so they return before the rate is looked up. An empty
    // code goes on to the lookup.
    if (letra == QLatin1String("I") || letra == QLatin1String("F") || letra == QLatin1String("N"))
        return letra;
    const Currency aliquota = BuscaAliquotaCTI(idCti.trimmed());
    // The sign of the rate is a marker: a negative one selects S even when the code does not begin
    // with that letter. Anything else here gets T.
    QString totalizador =
        (letra == QLatin1String("S") || aliquota.raw() < 0) ? QStringLiteral("S") : QStringLiteral("T");
    // Once the sign has chosen the letter, only the size of the rate matters: -5.00 gives "S0500".
    // A zero rate adds no digits and leaves the letter alone.
    const Currency absoluta = Currency::fromRaw(aliquota.raw() < 0 ? -aliquota.raw() : aliquota.raw());
    if (absoluta.raw() > 0) {
        // The raw value counts units of 1/Scale, so dividing by Scale/100 gives hundredths: 17.50
        // becomes 1750 and the result "T1750", while 7.00 becomes 700 and is padded to "T0700".
        const qint64 centesimos =
            absoluta.rounded(2, platform::RoundingMode::HalfEven).raw() / (Currency::Scale / 100);
        totalizador += QString::number(centesimos).rightJustified(4, u'0');
    }
    return totalizador;
}

} // namespace tavil::pos
