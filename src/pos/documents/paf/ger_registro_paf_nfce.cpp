/*
 * Reads rows from the database and turns them into the U1, A2, P and E register blocks of FscPAF,
 * which stay in memory here. GeraU1 runs before the product registers, as it stores the CNPJ that
 * they repeat in P1 and E1. GeraP2 and GeraE2 share one product query and one row reader,
 * produtoDaLinha, and collect the products by code before filling their blocks. Tax rates come
 * through BuscaAliquotaCTI, which depends on the emitter's state and keeps its answers for the
 * generator's life. Rows whose integrity key fails still get a register, with RegistroValido
 * false.
 */
#include "pos/documents/paf/ger_registro_paf_nfce.h"

#include "pos/documents/paf/campos_consulta.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/text/text_normalization.h"

#include <map>

namespace tavil::pos {

using platform::Currency;
using platform::TDateTime;
using platform::db::Query;

namespace {

// A state passes ufEmitente only if it is listed here, because BuscaAliquotaCTI puts it in the SQL
// text as part of a column name, which cannot be a bound parameter. Each entry needs its UF_
// column in TB_TAXA_UF.
const QStringList kUfs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                          "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// GeraE2 appends a further condition to this text, so it must end inside its where clause, with no
// order by.
const QString kProdutosAtivos = QStringLiteral(
    "select V.ID_IDENTIFICADOR, V.DESCRICAO, V.UNI_MEDIDA, V.PRC_VENDA, V.COD_BARRA, V.ID_CTI, V.CST, V.IAT, "
    "V.IPPT, V.QT_ESTOQUE, V.CEST, V.NCM, V.CHAVE from V_CUPOM_PAF_E2_P2 V "
    "join TB_EST_IDENTIFICADOR I on I.ID_IDENTIFICADOR = V.ID_IDENTIFICADOR "
    "join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE where E.STATUS = 'A'");

using paf_campos::texto;
using paf_campos::valor;

// The first character of the trimmed text, or the default.
QString primeiro(const QString &valor, const QString &padrao)
{
    const QString t = valor.trimmed();
    return t.isEmpty() ? padrao : t.left(1);
}

} // namespace

// A bar code of 13 digits gains one zero, and the identifier 42 becomes 00000000000042. A longer
// code keeps its last 14 characters.
QString CodigoProdutoPAF(const QString &codBarra, qint64 idIdentificador)
{
    const QString codigo =
        codBarra.trimmed().isEmpty() ? QString::number(idIdentificador) : codBarra.trimmed();
    return (QString(14, u'0') + codigo).right(14);
}

// One product between its row and its register. The tax fields are filled for P2 alone, and
// evidencia holds the result of the key check.
struct TGeraRegistroPAFNFCe::Produto
{
    QString codigo, descricao, cest, ncm, medida, iat, ippt, tributo;
    Currency aliquota, preco, quantidade;
    bool evidencia = true;
};

TGeraRegistroPAFNFCe::TGeraRegistroPAFNFCe(platform::db::Connection &conexao) : m_conexao(conexao) {}

// Gives "Gerando E2 (3 de 10)" with a total, "Gerando P2 (501)" with only a count, and the bare
// step with neither.
void TGeraRegistroPAFNFCe::aguarde(const QString &passo, int feitos, int total)
{
    if (Aguarde)
        Aguarde(total > 0    ? QStringLiteral("%1 (%2 de %3)").arg(passo).arg(feitos).arg(total)
                : feitos > 0 ? QStringLiteral("%1 (%2)").arg(passo).arg(feitos)
                             : passo);
}

void TGeraRegistroPAFNFCe::ConfiguraComponente()
{
    FscPAF.AssinarArquivo = false;
    FscPAF.SetLayout(fiscal::paf::TLayoutPAF::lpPAFNFCe);
    FscPAF.SetTrimString(true);
}

void TGeraRegistroPAFNFCe::GeraU1()
{
    aguarde(QStringLiteral("Gerando U1"), 0, 0);
    Query q(m_conexao, QStringLiteral("select first 1 CNPJ, INSC_ESTAD, INSC_MUNIC, NOME from TB_EMITENTE"));
    q.open();
    auto &u1 = FscPAF.PAF_U.RegistroU1;
    if (!q.eof()) {
        CNPJEmitente = shared::ApenasNumeros(texto(q, "CNPJ"));
        u1.CNPJ = CNPJEmitente;
        u1.IE = texto(q, "INSC_ESTAD");
        u1.IM = texto(q, "INSC_MUNIC");
        u1.RAZAOSOCIAL = texto(q, "NOME");
    }
    u1.InclusaoExclusao = false;
    // One group whose check fails is enough to set the flag, so the rest are not checked.
    for (const char *grupo : {"AX", "PX", "DX", "SX", "JX"}) {
        if (!shared::ControlaRegistrosPAF(&m_conexao, QLatin1String(grupo), 0, shared::kModoConfere)) {
            u1.InclusaoExclusao = true;
            break;
        }
    }
}

void TGeraRegistroPAFNFCe::GeraA2()
{
    Query grupos(
        m_conexao,
        QStringLiteral("select DT_CUPOM, DESCRICAO, TIPO, sum(coalesce(VALOR, 0)) as VALOR "
                       "from V_NFCE_PAF_A2 where DT_CUPOM between :INI and :FIM and DESCRICAO is not null "
                       "and DESCRICAO <> '' group by DT_CUPOM, DESCRICAO, TIPO "
                       "order by DT_CUPOM, DESCRICAO, TIPO"));
    grupos.param(QStringLiteral("INI")).setDate(dtIni);
    grupos.param(QStringLiteral("FIM")).setDate(dtFim);
    // A null TIPO forms its own group, and "=" would match none of its rows; "is not distinct
    // from" treats two nulls as equal.
    Query linhas(
        m_conexao,
        QStringLiteral("select * from V_NFCE_PAF_A2 where DT_CUPOM = :DT and DESCRICAO = :DESCRICAO and "
                       "TIPO is not distinct from :TIPO order by DT_CUPOM, DESCRICAO, TIPO, VALOR"));
    int n = 0;
    for (grupos.open(); !grupos.eof(); grupos.next()) {
        aguarde(QStringLiteral("Gerando A2"), ++n, 0);
        const QDate dt = grupos.field(QStringLiteral("DT_CUPOM")).asDate();
        linhas.close();
        linhas.param(QStringLiteral("DT")).setDate(dt);
        linhas.param(QStringLiteral("DESCRICAO")).setString(texto(grupos, "DESCRICAO"));
        if (grupos.field(QStringLiteral("TIPO")).isNull())
            linhas.param(QStringLiteral("TIPO")).setNull();
        else
            linhas.param(QStringLiteral("TIPO")).setString(texto(grupos, "TIPO"));
        bool valido = true;
        // One line with a failing key marks the whole group and ends the check.
        for (linhas.open(); valido && !linhas.eof(); linhas.next())
            valido = shared::TrataChavePAFDaConsulta(&m_conexao, QStringLiteral("A2"), linhas,
                                                     shared::kModoConfere);
        auto &a2 = FscPAF.PAF_A.RegistroA2.New();
        a2.DT = TDateTime::fromDate(dt);
        a2.MEIO_PGTO = texto(grupos, "DESCRICAO");
        a2.TIPO_DOC = texto(grupos, "TIPO");
        a2.VL = valor(grupos, "VALOR");
        a2.RegistroValido = valido;
    }
}

QString TGeraRegistroPAFNFCe::ufEmitente()
{
    // The state is read once but tested on each call, so a missing or unknown one raises every
    // time.
    if (!m_ufLida) {
        Query q(m_conexao, QStringLiteral("select first 1 UF from V_EMITENTE"));
        q.open();
        m_uf = q.eof() ? QString() : texto(q, "UF").trimmed().toUpper();
        m_ufLida = true;
    }
    if (!kUfs.contains(m_uf))
        throw ErroRegistroPAF(QStringLiteral("UF do emitente não informada."));
    return m_uf;
}

Currency TGeraRegistroPAFNFCe::BuscaAliquotaCTI(const QString &idCti)
{
    // A code found here needs neither the state nor the database. The value kept is the one after
    // the letter correction.
    const auto achada = m_aliquotas.constFind(idCti);
    if (achada != m_aliquotas.constEnd())
        return *achada;
    // The column's name comes only from the list of the 27 states.
    const QString coluna = QStringLiteral("UF_") + ufEmitente();
    Currency aliquota;
    Query taxa(m_conexao, QStringLiteral("select %1 as ALIQ from TB_TAXA_UF where ID_CTI = :ID").arg(coluna));
    taxa.param(QStringLiteral("ID")).setString(idCti);
    taxa.open();
    if (!taxa.eof()) {
        aliquota = valor(taxa, "ALIQ");
    } else {
        // A code without a rate row takes the rate of the CFOP 5102; when that is missing too, the
        // rate stays zero.
        Query natureza(m_conexao,
                       QStringLiteral("select first 1 N.CFOP, T.%1 as ALIQ from TB_NAT_OPERACAO N "
                                      "join TB_TAXA_UF T on T.ID_CTI = N.ID_CTI where N.CFOP = :CFOP")
                           .arg(coluna));
        natureza.param(QStringLiteral("CFOP")).setString(QStringLiteral("5102"));
        natureza.open();
        if (!natureza.eof() && !texto(natureza, "CFOP").trimmed().isEmpty())
            aliquota = valor(natureza, "ALIQ");
    }
    // "T" or "TA" has no digit and gets zero, while "T18" keeps the rate found. I, F and N give
    // zero with or without digits.
    if (!idCti.isEmpty()) {
        const QChar letra = idCti.at(0).toUpper();
        const bool semDigito = std::none_of(idCti.begin(), idCti.end(), [](QChar c) { return c.isDigit(); });
        if ((letra == u'T' && semDigito) || letra == u'I' || letra == u'F' || letra == u'N')
            aliquota = Currency();
    }
    m_aliquotas.insert(idCti, aliquota);
    return aliquota;
}

// Reads the row the query stands on, so the caller must use it before moving on. With tipo "E2"
// the tax is not looked up, and no emitter state is needed.
TGeraRegistroPAFNFCe::Produto TGeraRegistroPAFNFCe::produtoDaLinha(const Query &q, const QString &tipo)
{
    Produto p;
    p.codigo = CodigoProdutoPAF(texto(q, "COD_BARRA"), q.field(QStringLiteral("ID_IDENTIFICADOR")).asInt64());
    p.descricao = texto(q, "DESCRICAO").left(50);
    p.cest = texto(q, "CEST").left(7);
    p.ncm = texto(q, "NCM").left(8);
    p.medida = texto(q, "UNI_MEDIDA").left(6);
    p.iat = texto(q, "IAT");
    p.ippt = texto(q, "IPPT");
    p.preco = valor(q, "PRC_VENDA");
    p.quantidade = valor(q, "QT_ESTOQUE");
    if (tipo == QLatin1String("P2")) {
        const QString letra = texto(q, "ID_CTI").left(1).toUpper();
        // These letters are the tax itself, so the rate stays zero and is not looked up.
        if (letra == QLatin1String("I") || letra == QLatin1String("F") || letra == QLatin1String("N")) {
            p.tributo = letra;
        } else {
            p.aliquota = BuscaAliquotaCTI(texto(q, "ID_CTI"));
            p.tributo = p.aliquota.raw() < 0 ? QStringLiteral("S") : QStringLiteral("T");
            // A negative rate only marks the service tax: the register carries the letter S and the rate
            // itself, since its rate field has no sign.
            if (p.aliquota.raw() < 0)
                p.aliquota = Currency::fromRaw(-p.aliquota.raw());
        }
    }
    // Both P2 and E2 check the key of the E2 record, as both read the same view.
    p.evidencia = shared::TrataChavePAFDaConsulta(&m_conexao, QStringLiteral("E2"), q, shared::kModoConfere);
    return p;
}

void TGeraRegistroPAFNFCe::GeraP2()
{
    // Sorts the products by code and keeps those that share one; a plain map would drop the
    // second.
    std::multimap<QString, Produto> produtos;
    Query q(m_conexao, kProdutosAtivos);
    int n = 0;
    for (q.open(); !q.eof(); q.next()) {
        // Tells progress at rows 1, 501, 1001 and so on.
        if (++n % 500 == 1)
            aguarde(QStringLiteral("Gerando P2"), n, 0);
        Produto p = produtoDaLinha(q, QStringLiteral("P2"));
        produtos.emplace(p.codigo, std::move(p));
    }
    auto &bloco = FscPAF.PAF_P;
    for (const auto &[codigo, p] : produtos) {
        // Filled inside the loop, so without products P1 is left untouched.
        bloco.RegistroP1 = {};
        bloco.RegistroP1.CNPJ = CNPJEmitente;
        auto &r = bloco.RegistroP2.New();
        r.COD_MERC_SERV = codigo;
        r.DESC_MERC_SERV = p.descricao;
        r.UN_MED = p.medida;
        r.CEST = p.cest;
        r.NCM = p.ncm;
        r.IAT = primeiro(p.iat, QStringLiteral("A"));
        // A blank IPPT becomes P for a product taxed as S and T for the others.
        r.IPPT =
            primeiro(p.ippt, p.tributo == QLatin1String("S") ? QStringLiteral("P") : QStringLiteral("T"));
        r.ST = primeiro(p.tributo, QStringLiteral("T"));
        r.ALIQ = p.aliquota;
        r.VL_UNIT = p.preco;
        r.RegistroValido = p.evidencia;
    }
}

void TGeraRegistroPAFNFCe::GeraE2(const std::optional<QList<int>> &lista)
{
    std::multimap<QString, Produto> produtos;
    auto junta = [&](const Query &q) {
        Produto p = produtoDaLinha(q, QStringLiteral("E2"));
        produtos.emplace(p.codigo, std::move(p));
    };
    int n = 0;
    if (!lista) {
        Query q(m_conexao, kProdutosAtivos);
        for (q.open(); !q.eof(); q.next()) {
            if (++n % 500 == 1)
                aguarde(QStringLiteral("Gerando E2"), n, 0);
            junta(q);
        }
    } else {
        // The condition joins the active-product test, so a listed product that is inactive gives
        // no row and is passed over.
        Query q(m_conexao, kProdutosAtivos + QStringLiteral(" and V.ID_IDENTIFICADOR = :ID"));
        for (const int id : *lista) {
            aguarde(QStringLiteral("Gerando E2"), ++n, int(lista->size()));
            q.close();
            q.param(QStringLiteral("ID")).setInteger(id);
            q.open();
            if (!q.eof() && !texto(q, "DESCRICAO").isEmpty())
                junta(q);
        }
    }
    auto &bloco = FscPAF.PAF_E;
    const TDateTime hoje = TDateTime::fromDate(Hoje);
    for (const auto &[codigo, p] : produtos) {
        bloco.RegistroE1 = {};
        bloco.RegistroE1.CNPJ = CNPJEmitente;
        // The stock travels as a signed text of ten characters, as the register has always read it.
        QString sQtd = fiscal::paf::TextoDecimal(p.quantidade);
        if (p.quantidade.raw() >= 0)
            sQtd.prepend(u'+');
        // The sign uses one of the ten places, so a text such as "+1234567.125" becomes
        // "+1234567.1" and the quantity loses its last decimals.
        sQtd = sQtd.left(10);
        Currency quantidade;
        // The added plus is taken off before parsing; a minus stays.
        Currency::tryParse(sQtd.mid(sQtd.startsWith(u'+') ? 1 : 0), &quantidade);
        auto &r = bloco.RegistroE2.New();
        r.COD_MERC = codigo;
        r.CEST = p.cest;
        r.NCM = p.ncm;
        r.DESC_MERC = p.descricao;
        r.UN_MED = p.medida;
        r.QTDE_EST = quantidade;
        r.DATAEMISSAO = hoje;
        r.DATAESTOQUE = hoje;
        r.RegistroValido = p.evidencia;
    }
}

} // namespace tavil::pos
