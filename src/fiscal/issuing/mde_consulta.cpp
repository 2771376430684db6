/*
 * Handles one access key at a time: finds its XML on disk or in the database, saves it as a file,
 * or asks the national distribution for it. The query by key is the main path: the key is checked,
 * the first returned document is copied into a TRetConsultaMDe, and the matching TB_NFE_MDE row is
 * found or inserted before the XML goes into its event rows. Each database step runs in its own
 * transaction, so a row inserted stays even when a later step fails. Most refusals are shown to
 * the user here, and callers get just false, 0 or empty text.
 */
#include "fiscal/issuing/mde_consulta.h"

#include <QDate>
#include <QFileInfo>

#include "fiscal/dfe/entrada_xml.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/eventos_nfe.h"
#include "fiscal/issuing/mde_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_distribuicao.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using shared::MostraMensagem;

namespace {

// Reads the direction from `tpNF`: "0" gives "E", "1" gives "S". A document without that element,
// such as an event, gives empty text.
QString tipoNFeDoDocumento(const QString &xml)
{
    const QString tpNF = PrimeiroTextoXml(xml, QStringLiteral("tpNF"));
    if (tpNF == QLatin1String("0"))
        return QStringLiteral("E");
    if (tpNF == QLatin1String("1"))
        return QStringLiteral("S");
    return QString();
}

QString situacaoDoDocumento(const TdocZipCollectionItem &d)
{
    // A full NF-e with its protocol counts as authorised without a look at the XML; summaries
    // carry the state in `cSitNFe`, for example "3" gives "C". Without it the result is one space,
    // the default of `impresso`.
    if (d.schema == TSchemaDFe::schprocNFe)
        return QStringLiteral("A");
    const QString s = PrimeiroTextoXml(d.XML, QStringLiteral("cSitNFe"));
    if (s == QLatin1String("1"))
        return QStringLiteral("A");
    if (s == QLatin1String("2"))
        return QStringLiteral("D");
    if (s == QLatin1String("3"))
        return QStringLiteral("C");
    return QStringLiteral(" ");
}

// Restores the component's web-service time-out when the query ends, however it ends.
struct TempoLimite
{
    TFscNFe &nfe;
    int anterior;
    // `anterior` is read in the initialiser list, before the body overwrites the time-out.
    TempoLimite(TFscNFe &n, int ms) : nfe(n), anterior(n.Config().WebServices.TimeOut)
    {
        nfe.Config().WebServices.TimeOut = ms;
    }
    ~TempoLimite() { nfe.Config().WebServices.TimeOut = anterior; }
    // A copy would put the old time-out back a second time, at the end of its own life.
    TempoLimite(const TempoLimite &) = delete;
    TempoLimite &operator=(const TempoLimite &) = delete;
};

} // namespace

QString ProblemaChaveMDe(const QString &chave)
{
    // Tested first so that an empty key gets its own message rather than the one for a wrong key.
    if (chave.trimmed().isEmpty())
        return QStringLiteral("Chave não informada!");
    if (!ChaveNFeValida(chave))
        return QStringLiteral("Chave de acesso NFe/CT-e inválida");
    return QString();
}

QString ArquivoXMLDistribuicao(const QString &chave)
{
    if (!ChaveNFeValida(chave))
        return QString();
    const QString caminho = PastaXMLDistribuicao() + QLatin1Char('/') + chave + QStringLiteral(".xml");
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

QString BuscaXMLArmazenado(platform::db::Connection &conexao, const QString &chave)
{
    if (!ChaveNFeValida(chave))
        return QString();
    // If several event rows hold an XML, the one with the lowest ID_MDE and then the lowest
    // ID_EVENTO is taken, so the result does not vary between calls.
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao,
            QStringLiteral("select first 1 XML from V_NFE_MDE where ID_NFE = :CHAVE and XML is not null "
                           "order by ID_MDE, ID_EVENTO"),
            &t);
    q.param(QStringLiteral("CHAVE")).setString(chave);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

bool XMLEhProcNFe(const QString &caminho)
{
    return NomeRaizArquivoXml(caminho) == QLatin1String("nfeProc");
}

QString SalvaXMLDistribuicaoChave(platform::db::Connection &conexao, const QString &xml, const QString &chave)
{
    if (!ChaveNFeValida(chave)) {
        MostraMensagem(QStringLiteral("Chave do XML não informada!."), MessageKind::Information);
        return QString();
    }
    const QString texto = xml.isEmpty() ? BuscaXMLArmazenado(conexao, chave) : xml;
    if (texto.isEmpty()) {
        MostraMensagem(QStringLiteral("XML não encontrado!"), MessageKind::Information);
        return QString();
    }
    QString caminho;
    // The two false arguments leave out the message with the location and the mark for import. A
    // failed write has shown its own message by then and gives an empty path.
    return SalvaXMLDistribuicao(conexao, chave, texto, false, false, &caminho) ? caminho : QString();
}

int InsereNFeMDe(platform::db::Connection &conexao, const TRetConsultaMDe &ret)
{
    try {
        Transaction t(conexao);
        Query i(
            conexao,
            QStringLiteral("insert into TB_NFE_MDE (ID_MDE, ID_NFE, CNPJ, NOME, EMISSAO, VALOR, NSU) "
                           "values (null, :ID_NFE, :CNPJ, :NOME, :EMISSAO, :VALOR, :NSU) returning ID_MDE"),
            &t);
        i.param(QStringLiteral("ID_NFE")).setString(ret.chave);
        // The texts are cut before they are bound: of a name with 70 characters the first 60 are
        // stored.
        i.param(QStringLiteral("CNPJ")).setString(ret.CNPJ.left(18));
        i.param(QStringLiteral("NOME")).setString(ret.nome.left(60));
        // ConsultaDistribuicaoChave writes the date in this same pattern. An invalid date became
        // empty text there, does not parse here and is stored as NULL.
        const QDate emissao = QDate::fromString(ret.emissao, QStringLiteral("dd/MM/yyyy"));
        if (emissao.isValid())
            i.param(QStringLiteral("EMISSAO")).setDate(emissao);
        else
            i.param(QStringLiteral("EMISSAO")).setNull();
        i.param(QStringLiteral("VALOR")).setDouble(ret.valor);
        i.param(QStringLiteral("NSU")).setString(ret.NSU.left(20));
        i.execute();
        const int id = i.field(QStringLiteral("ID_MDE")).asInteger();
        t.commit();
        return id;
    } catch (const std::exception &) {
        MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return 0;
    }
}

// True means that the statement ran, not that it found rows: without event rows for `idMde`
// nothing changes and the result is still true.
bool GravaXMLEventosMDe(platform::db::Connection &conexao, const QString &xml, int idMde)
{
    try {
        Transaction t(conexao);
        Query u(conexao, QStringLiteral("update TB_NFE_MDE_EVENTOS set XML = :XML where ID_MDE = :ID_MDE"),
                &t);
        u.param(QStringLiteral("XML")).setString(xml);
        u.param(QStringLiteral("ID_MDE")).setInteger(idMde);
        u.execute();
        t.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool ConsultaDistribuicaoChave(platform::db::Connection &conexao, const QString &uf, const QString &cnpj,
                               TRetConsultaMDe &ret, bool gravaXmlEventos, const QString &chave,
                               int tempoLimiteMs)
{
    // Cleared before the checks, so a refusal leaves no data of an earlier key in `ret`.
    ret = TRetConsultaMDe{};
    const QString problema = ProblemaChaveMDe(chave);
    if (!problema.isEmpty()) {
        MostraMensagem(problema, MessageKind::Information);
        return false;
    }
    TFscNFe nfe;
    ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, conexao);
    {
        // The block ends the changed time-out right after the call, on the error return too.
        TempoLimite limite(nfe, tempoLimiteMs);
        try {
            nfe.DistribuicaoDFePorChaveNFe(UFToCodigoUF(uf), shared::ApenasNumeros(cnpj), chave);
        } catch (const std::exception &e) {
            MostraMensagem(QStringLiteral("Não foi possível consultar o MDe.\r\rMensagem original: ") +
                               TextoErroNFe(e),
                           MessageKind::Information);
            return false;
        }
    }
    const TRetDistDFeInt &r = nfe.WebServices().DistribuicaoDFe.retDistDFeInt();
    // Copied before the checks below, so the caller can read the status and reason even when the
    // result is false.
    ret.cStat = r.cStat;
    ret.motivo = r.xMotivo;
    if (r.docZip.empty()) {
        MostraMensagem(QStringLiteral("Nenhum registro encontado!"), MessageKind::Information);
        return false;
    }
    if (r.cStat != 138) {
        MostraMensagem(QStringLiteral("Status não é válido!"), MessageKind::Information);
        return false;
    }
    const TdocZipCollectionItem &d = r.docZip.front();
    // The key decides the branch, not the schema. If neither branch applies, `ret.chave` stays
    // empty, and so do the series and number cut from it.
    if (!d.resDFe.chDFe.isEmpty()) {
        ret.chave = d.resDFe.chDFe;
        ret.CNPJ = d.resDFe.CNPJCPF;
        ret.emissao = d.resDFe.dhEmi.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    } else if (d.schema == TSchemaDFe::schresEvento && d.resEvento.tpEvento == TfscTpEvento::teCancelamento) {
        ret.chave = d.resEvento.chDFe;
        ret.CNPJ = d.resEvento.CNPJCPF;
        ret.emissao = d.resEvento.dhEvento.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    // Positions within the 44 digits, counted from 0: digits 22 to 24 are the series and 25 to 33
    // the number. Digits "001000012345" there give "001" and "000012345", zeros kept.
    ret.serie = ret.chave.mid(22, 3);
    ret.numero = ret.chave.mid(25, 9);
    ret.nome = d.resDFe.xNome;
    ret.IEst = d.resDFe.IE;
    ret.valor = d.resDFe.vNF.toDouble();
    // A full NF-e whose parsed value is 0 has its total read from the XML.
    if (ret.valor == 0 && d.schema == TSchemaDFe::schprocNFe)
        ret.valor = PrimeiroTextoXml(d.XML, QStringLiteral("vNF")).toDouble();
    ret.NSU = d.NSU;
    ret.xml = TextoExatoDocumento(d);
    ret.tipoNFe = tipoNFeDoDocumento(d.XML);
    ret.impresso = situacaoDoDocumento(d);

    // The row of the key asked for: reused when listed, inserted otherwise.
    ret.idMde = IdMDeDaChave(conexao, chave);
    if (ret.idMde == 0) {
        // Works on a copy: the new row gets the key asked for when the answer named none, while
        // `ret.chave` keeps showing what was answered.
        TRetConsultaMDe linha = ret;
        if (linha.chave.isEmpty())
            linha.chave = chave;
        ret.idMde = InsereNFeMDe(conexao, linha);
        if (ret.idMde == 0)
            return false;
    }
    // The result is not looked at: the query counts as successful even when the XML could not be
    // stored.
    if (gravaXmlEventos)
        GravaXMLEventosMDe(conexao, ret.xml, ret.idMde);
    return true;
}

} // namespace tavil::fiscal
