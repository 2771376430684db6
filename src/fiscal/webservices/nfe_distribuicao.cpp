/*
 * Asks the national service for fiscal documents addressed to a taxpayer, unpacks the ones it
 * returns and files them on disk. DefinirDadosMsg hands the query to TDistDFeInt, which writes the
 * request by NSU, by key or from the last NSU on. TratarResposta gives the answer to
 * TRetDistDFeInt, which decodes and inflates each docZip within size limits and has LeDocumento
 * fill the item's fields. The service then derives a file name and folder from those fields and
 * saves the XML if the configuration asks for it. When a limit stops the reading, ultNSU is moved
 * back so that the next request resumes at the first document left out.
 */
#include "fiscal/webservices/nfe_distribuicao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <zlib.h>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_node_reader.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/retornos_nfe.h"
#include "platform/net/inflate.h"
#include "platform/xml/xml_fragmento.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

QString filho(const xmlNode *pai, const char *nome)
{
    return textoNo(filhoPorNome(pai, nome)).trimmed();
}

// First descendant element of that local name (the node itself included).
xmlNode *achar(xmlNode *raiz, const char *nome)
{
    // The null test lets LerXml pass the root of an answer that could not be parsed and simply get
    // null back.
    return raiz ? primeiroElemento(raiz, [nome](xmlNode *e) { return nomeLocal(e) == QLatin1String(nome); })
                : nullptr;
}

bool chaveValida(const QString &chave)
{
    // Checks length and digits only, not the check digit. TratarResposta relies on it before a key
    // becomes part of a file name.
    return chave.size() == 44 && shared::ApenasNumeros(chave) == chave;
}

TfscTpEvento tipoEvento(const QString &codigo)
{
    bool ok = false;
    // The ok flag is dropped here; TratarResposta looks for teNaoMapeado in the value instead.
    return StrToTpEventoNFe(ok, codigo);
}

// A date-time of the layout, or a bare date (older layouts' dEmi).
platform::TDateTime dataHora(const QString &texto)
{
    const platform::TDateTime dh = LeDataHoraRetorno(texto);
    if (!dh.isZero())
        return dh;
    // Only the first ten characters are read, so anything after the date is ignored. Text that is
    // no valid date gives a default-constructed TDateTime.
    const QDate d = QDate::fromString(texto.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? platform::TDateTime::fromDate(d) : platform::TDateTime();
}

int inteiro(const xmlNode *pai, const char *nome)
{
    // The whole text must be a number: an empty text, 12-3 or a value beyond int gives 0.
    return filho(pai, nome).toInt();
}

TfscTipoNFe tipoNF(const QString &codigo)
{
    bool ok = false;
    return StrToTipoNFe(ok, codigo);
}

// The situation a protocol's status gives (100 authorised, 101 cancelled, 110 denied, 132 closed);
// another status leaves it.
void situacaoDoStatus(int cStat, TSituacaoDFe &situacao)
{
    switch (cStat) {
    case 100:
        situacao = TSituacaoDFe::snAutorizado;
        break;
    case 101:
        situacao = TSituacaoDFe::snCancelado;
        break;
    case 110:
        situacao = TSituacaoDFe::snDenegado;
        break;
    case 132:
        situacao = TSituacaoDFe::snEncerrado;
        break;
    default:
        break;
    }
}

// The detail and the authority's result of a full event.
void leEventoCompleto(xmlNode *proc, xmlNode *inf, bool cte, TprocEvento &p)
{
    const char *chave = cte ? "chCTe" : "chNFe";
    bool ok = false;
    p.cOrgao = inteiro(inf, "cOrgao");
    p.tpAmb = StrToTipoAmbiente(ok, filho(inf, "tpAmb"));
    p.verEvento = filho(inf, "verEvento");
    if (xmlNode *det = filhoPorNome(inf, "detEvento")) {
        TprocEvento_DetEvento &d = p.detEvento;
        d.versao = atributo(det, "versao");
        d.descEvento = filho(det, "descEvento");
        d.nProt = filho(det, "nProt");
        d.xJust = filho(det, "xJust");
        d.xCorrecao = filho(det, "xCorrecao");
        d.tpAutor = inteiro(det, "tpAutor");
        d.verAplic = filho(det, "verAplic");
        if (xmlNode *c = filhoPorNome(det, "CTe")) {
            d.CTe.chCTe = filho(c, "chCTe");
            d.CTe.modal = StrToModal(ok, filho(c, "modal"));
            d.CTe.dhEmi = dataHora(filho(c, "dhEmi"));
            d.CTe.nProt = filho(c, "nProt");
            d.CTe.dhRecbto = dataHora(filho(c, "dhRecbto"));
        }
        if (xmlNode *e = filhoPorNome(det, "emit")) {
            d.emit.CNPJ = filho(e, "CNPJ");
            d.emit.IE = filho(e, "IE");
            d.emit.xNome = filho(e, "xNome");
        }
        // itensAverbados may repeat, so the direct children are walked instead of taking the first
        // match by name. Each one found adds an entry to the list.
        for (xmlNode *n = det->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE || nomeLocal(n) != QLatin1String("itensAverbados"))
                continue;
            TitensAverbadosCollectionItem &i = d.itensAverbados.emplace_back();
            i.dhEmbarque = dataHora(filho(n, "dhEmbarque"));
            i.dhAverbacao = dataHora(filho(n, "dhAverbacao"));
            i.nDue = filho(n, "nDue");
            i.nItem = inteiro(n, "nItem");
            i.nItemDue = inteiro(n, "nItemDue");
            i.qItem = inteiro(n, "qItem");
            i.motAlteracao = inteiro(n, "motAlteracao");
        }
    }
    // The result is retEvento, or retEvento followed by the document kind (retEventoCTe).
    xmlNode *ret = achar(proc, "retEvento");
    if (!ret)
        ret = achar(proc, cte ? "retEventoCTe" : "retEventoNFe");
    xmlNode *retInf = ret ? filhoPorNome(ret, "infEvento") : nullptr;
    // An event without a result keeps the detail read above and leaves RetinfEvento untouched.
    if (!retInf)
        return;
    // This assignment replaces the whole structure, so the CT-e values below must come after it.
    // The key of a CT-e goes into the field named chNFe, and its event type is looked up among the
    // CT-e events.
    p.RetinfEvento = LeRetInfEvento(retInf);
    if (cte) {
        p.RetinfEvento.chNFe = filho(retInf, chave);
        p.RetinfEvento.tpEvento = StrToTpEventoDFe(ok, filho(retInf, "tpEvento"), QStringLiteral("CTe"));
    }
}

QString comDeclaracao(xmlNode *no)
{
    const QString xml = platform::XmlDoElemento(no);
    // The element is cut out of its document, so it gets a declaration of its own to stand as a
    // file. The test keeps a second declaration from being put before an existing one.
    return xml.startsWith(QLatin1String("<?xml")) ? xml : kDeclaracaoUTF8 + xml;
}

// Recognises the document by the elements it contains, not by the schema name in the answer. A
// match stores its XML in the item, so an empty item.XML afterwards means that nothing was
// recognised or the document could not be parsed; TratarResposta skips such items.
void LeDocumento(TdocZipCollectionItem &item, const QByteArray &documento)
{
    const XmlDocPtr doc = LeXmlSeguro(documento);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        return;
    if (xmlNode *res = achar(raiz, "resNFe")) {
        item.XML = comDeclaracao(res);
        item.resDFe.chDFe = filho(res, "chNFe");
        item.resDFe.CNPJCPF = LeCNPJCPFNo(res).trimmed();
        item.resDFe.xNome = filho(res, "xNome");
        item.resDFe.IE = filho(res, "IE");
        item.resDFe.dhEmi = LeDataHoraRetorno(filho(res, "dhEmi"));
        item.resDFe.tpNF = tipoNF(filho(res, "tpNF"));
        platform::Currency::tryParse(filho(res, "vNF"), &item.resDFe.vNF);
        item.resDFe.digVal = filho(res, "digVal");
        item.resDFe.dhRecbto = LeDataHoraRetorno(filho(res, "dhRecbto"));
        item.resDFe.nProt = filho(res, "nProt");
        bool ok = false;
        const TSituacaoDFe situacao = StrToSituacaoDFe(ok, filho(res, "cSitNFe"));
        // An unknown code leaves the situation the item already had.
        if (ok)
            item.resDFe.cSitDFe = situacao;
    }
    if (xmlNode *res = achar(raiz, "resEvento")) {
        item.XML = comDeclaracao(res);
        item.resEvento.CNPJCPF = LeCNPJCPFNo(res).trimmed();
        item.resEvento.chDFe = filho(res, "chNFe");
        item.resEvento.dhEvento = LeDataHoraRetorno(filho(res, "dhEvento"));
        item.resEvento.tpEvento = tipoEvento(filho(res, "tpEvento"));
        item.resEvento.nSeqEvento = filho(res, "nSeqEvento").toInt();
        item.resEvento.cOrgao = inteiro(res, "cOrgao");
        item.resEvento.xEvento = filho(res, "xEvento");
        item.resEvento.dhRecbto = LeDataHoraRetorno(filho(res, "dhRecbto"));
        item.resEvento.nProt = filho(res, "nProt");
    }
    // A CT-e summary shares resDFe with the NF-e one; its key comes from chCTe.
    if (xmlNode *res = achar(raiz, "resCTe")) {
        item.XML = comDeclaracao(res);
        item.resDFe.chDFe = filho(res, "chCTe");
        item.resDFe.CNPJCPF = LeCNPJCPFNo(res).trimmed();
        item.resDFe.xNome = filho(res, "xNome");
        item.resDFe.IE = filho(res, "IE");
        item.resDFe.dhEmi = LeDataHoraRetorno(filho(res, "dhEmi"));
        item.resDFe.nProt = filho(res, "nProt");
    }
    // The authorised NF-e, CT-e, CT-e OS and GTV-e files: the key from the Id, the emitter, the date.
    struct Autorizado
    {
        const char *raiz;
        const char *inf;
        const char *prefixo;
    };
    // Each row names the root element, the element that carries the Id, and the prefix of that Id.
    // The loop stops at the first root found.
    static const Autorizado autorizados[] = {{"nfeProc", "infNFe", "NFe"},
                                             {"cteProc", "infCte", "CTe"},
                                             {"cteOSProc", "infCte", "CTe"},
                                             {"GTVeProc", "infCte", "CTe"}};
    for (const Autorizado &a : autorizados) {
        xmlNode *proc = achar(raiz, a.raiz);
        if (!proc)
            continue;
        item.XML = comDeclaracao(proc);
        if (xmlNode *inf = achar(proc, a.inf)) {
            const QString id = atributo(inf, "Id");
            // The Id is the prefix followed by the 44-digit key, so skipping three characters
            // leaves the key. This holds because each prefix in the table has three letters; a row
            // with a longer one would need another offset. An Id with a different prefix gives an
            // empty key, which chaveValida later refuses.
            item.resDFe.chDFe = id.startsWith(QLatin1String(a.prefixo)) ? id.mid(3, 44) : QString();
        }
        if (xmlNode *emit = achar(proc, "emit")) {
            item.resDFe.CNPJCPF = LeCNPJCPFNo(emit).trimmed();
            item.resDFe.xNome = filho(emit, "xNome");
            item.resDFe.IE = filho(emit, "IE");
        }
        if (xmlNode *ide = achar(proc, "ide")) {
            item.resDFe.dhEmi = LeDataHoraRetorno(filho(ide, "dhEmi"));
            // Older layouts carry only a date in dEmi, so it is read when dhEmi gave nothing.
            if (item.resDFe.dhEmi.isZero())
                item.resDFe.dhEmi = dataHora(filho(ide, "dEmi"));
            item.resDFe.tpNF = tipoNF(filho(ide, "tpNF"));
        }
        // vNF is searched at any depth below total, because it sits inside a group there and not
        // directly under it.
        if (xmlNode *total = achar(proc, "total"))
            platform::Currency::tryParse(textoNo(achar(total, "vNF")).trimmed(), &item.resDFe.vNF);
        // A CT-e keeps its value in vPrest, so a value still at zero is looked up there.
        if (item.resDFe.vNF.raw() == 0) {
            if (xmlNode *prest = achar(proc, "vPrest"))
                platform::Currency::tryParse(filho(prest, "vTPrest"), &item.resDFe.vNF);
        }
        if (xmlNode *prot = achar(proc, "infProt")) {
            item.resDFe.digVal = filho(prot, "digVal");
            item.resDFe.dhRecbto = LeDataHoraRetorno(filho(prot, "dhRecbto"));
            item.resDFe.nProt = filho(prot, "nProt");
            // The protocol's status becomes the document's situation: 100 sets snAutorizado, while
            // a code outside the switch changes nothing.
            situacaoDoStatus(inteiro(prot, "cStat"), item.resDFe.cSitDFe);
        }
        break;
    }
    for (const char *nome : {"procEventoNFe", "procEventoCTe"}) {
        xmlNode *proc = achar(raiz, nome);
        if (!proc)
            continue;
        const bool cte = QLatin1String(nome) == QLatin1String("procEventoCTe");
        item.XML = comDeclaracao(proc);
        // The search takes the first infEvento in document order. The event's own element is found
        // when it stands before the result, whose infEvento is read separately in
        // leEventoCompleto.
        if (xmlNode *inf = achar(proc, "infEvento")) {
            item.procEvento.Id = atributo(inf, "Id");
            item.procEvento.CNPJ = LeCNPJCPFNo(inf).trimmed();
            item.procEvento.chDFe = filho(inf, cte ? "chCTe" : "chNFe");
            item.procEvento.dhEvento = LeDataHoraRetorno(filho(inf, "dhEvento"));
            bool ok = false;
            // The two document kinds use different lookups, so the code is read with the one that
            // matches the root element.
            item.procEvento.tpEvento =
                cte ? StrToTpEventoDFe(ok, filho(inf, "tpEvento"), QStringLiteral("CTe"))
                    : tipoEvento(filho(inf, "tpEvento"));
            item.procEvento.nSeqEvento = filho(inf, "nSeqEvento").toInt();
            leEventoCompleto(proc, inf, cte, item.procEvento);
        }
        break;
    }
}

} // namespace

// True only when the data was inflated completely within limite bytes. Damaged and oversized data
// both give false; LerXml calls inflateLimited directly because it has to tell the two apart.
bool DescompactaGZip(const QByteArray &dados, QByteArray &saida, qsizetype limite)
{
    return platform::net::inflateLimited(dados, limite, saida) == platform::net::InflateResult::Ok;
}

QByteArray CompactaGZip(const QByteArray &dados)
{
    z_stream z{};
    // 15 selects the largest window, 32 KB, and adding 16 makes zlib write a gzip header and
    // trailer instead of its own format.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EFscNFeException(QStringLiteral("Falha ao compactar os dados."));
    // deflateBound gives the largest size the output can reach, so a single deflate call with
    // Z_FINISH is enough and no loop is needed. The buffer starts uninitialised and is cut to the
    // bytes written at the end.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    // zlib declares the input pointer without const but does not write through it.
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    // The size is taken before the stream is released. The result is tested only after deflateEnd,
    // so the exception below does not leak the stream's memory.
    const auto total = qsizetype(z.total_out);
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw EFscNFeException(QStringLiteral("Falha ao compactar os dados."));
    saida.truncate(total);
    return saida;
}

QString TDistDFeInt::ObterNomeArquivo(const QDateTime &agora)
{
    // A call at 14:07:09 on 5 March 2024 gives 20240305140709-con-dist-dfe.xml. Two calls within
    // the same second give the same name.
    return agora.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-con-dist-dfe.xml");
}

// Pads an NSU to fifteen digits: 123 becomes 000000000000123. Empty text, more than fifteen
// characters or any non-digit gives fifteen zeros, so the field written has the same width in each
// case.
QString TDistDFeInt::FormataNSU(const QString &nsu)
{
    const QString t = nsu.trimmed();
    if (t.isEmpty() || t.size() > 15 || shared::ApenasNumeros(t) != t)
        return QString(15, QLatin1Char('0'));
    return t.rightJustified(15, QLatin1Char('0'));
}

// Writes exactly one query group: a given NSU wins over a key, and ultNSU is used only when both
// are blank. The result is false when the generator collected alerts, but the XML is still
// complete in Gerador.
bool TDistDFeInt::GerarXML()
{
    using T = TfscTipoCampo;
    TGerador &g = Gerador;
    // The generator keeps its output and alerts between calls, so both are emptied before a new
    // request is written.
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.wGrupo(QStringLiteral("distDFeInt xmlns=\"") + NameSpace + QStringLiteral("\" versao=\"") + Versao +
             QLatin1Char('"'));
    g.wCampo(T::tcStr, QStringLiteral("A03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
             QStringLiteral("Identificação do Ambiente"));
    // The state is left out when it is not set, that is 0 or less.
    if (cUFAutor > 0)
        g.wCampo(T::tcInt, QStringLiteral("A04"), QStringLiteral("cUFAutor"), 2, 2, 0, cUFAutor,
                 QStringLiteral("Sigla da UF"));
    g.wCampoCNPJCPF(QStringLiteral("A05"), QStringLiteral("A06"), CNPJCPF);
    if (!NSU.trimmed().isEmpty()) {
        g.wGrupo(QStringLiteral("consNSU"));
        g.wCampo(T::tcStr, QStringLiteral("A10"), QStringLiteral("NSU"), 1, 15, 1, FormataNSU(NSU),
                 QStringLiteral("NSU específico"));
        g.wGrupo(QStringLiteral("/consNSU"));
    } else if (!Chave.trimmed().isEmpty()) {
        const QString chave = Chave.trimmed();
        g.wGrupo(TagConsChave);
        g.wCampo(T::tcStr, QStringLiteral("A12"), TagChave, 44, 44, 1, chave, QStringLiteral("Chave do DFe"));
        // The key has been written by now; a failed check only adds an alert, which makes the
        // method return false.
        if (!ChaveAcessoValida(chave))
            g.wAlerta(QStringLiteral("A12"), TagChave, QStringLiteral("Chave do DFe"),
                      QStringLiteral("Chave do DFe inválida"));
        g.wGrupo(QLatin1Char('/') + TagConsChave);
    } else {
        g.wGrupo(QStringLiteral("distNSU"));
        g.wCampo(T::tcStr, QStringLiteral("A08"), QStringLiteral("ultNSU"), 1, 15, 1, FormataNSU(ultNSU),
                 QStringLiteral("Último NSU recebido pela Empresa"));
        g.wGrupo(QStringLiteral("/distNSU"));
    }
    g.wGrupo(QStringLiteral("/distDFeInt"));
    return g.ListaDeAlertas.isEmpty();
}

bool TRetDistDFeInt::LerXMLFromFile(const QString &caminhoArquivo)
{
    QFile f(caminhoArquivo);
    // A file that cannot be opened throws, while one that opens but holds no usable answer gives
    // false from LerXml.
    if (!f.open(QIODevice::ReadOnly))
        throw EFscException(QStringLiteral("Arquivo não encontrado ou sem acesso: ") + caminhoArquivo);
    XmlRetorno = QString::fromUtf8(f.readAll());
    return LerXml();
}

// Returns true as soon as retDistDFeInt is found, at any depth, even if single documents in it
// cannot be unpacked. When it returns false, the fields of an earlier reading are still there.
bool TRetDistDFeInt::LerXml()
{
    const XmlDocPtr doc = XmlRetorno.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(XmlRetorno);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNode *ret = achar(raiz, "retDistDFeInt");
    if (!ret)
        return false;
    bool ok = false;
    versao = atributo(ret, "versao");
    const QString amb = filho(ret, "tpAmb");
    // Without tpAmb in the answer the previous value stays.
    if (!amb.isEmpty())
        tpAmb = StrToTipoAmbiente(ok, amb);
    verAplic = filho(ret, "verAplic");
    cStat = filho(ret, "cStat").toInt();
    xMotivo = filho(ret, "xMotivo");
    dhResp = LeDataHoraRetorno(filho(ret, "dhResp"));
    ultNSU = filho(ret, "ultNSU");
    maxNSU = filho(ret, "maxNSU");
    docZip.clear();
    Avisos.clear();
    qsizetype total = 0;
    int lidos = 0;
    QString ultimoTratado;
    // The documents from this NSU on wait for the next request, which starts after the last handled.
    const auto deixaParaDepois = [&](const QString &motivo, const QString &nsu) {
        Avisos << motivo + QStringLiteral(": a partir do NSU %1 ficam para a próxima consulta.").arg(nsu);
        // Suppose the answer says ultNSU 150 but reading stops at NSU 104 after 103 was handled:
        // ultNSU becomes 103, and the next request starts at 104. Keeping 150 would lose the
        // documents from 104 to 150.
        ultNSU = ultimoTratado;
    };
    for (xmlNode *n = achar(ret, "docZip"); n; n = proximoElemento(n, ret)) {
        if (nomeLocal(n) != QLatin1String("docZip"))
            continue;
        const QString nsu = atributo(n, "NSU");
        // Tested before decoding, so a document beyond the limit costs no decoding or inflating.
        if (lidos == kMaxDocumentosDistribuicao) {
            deixaParaDepois(
                QStringLiteral("Resposta com mais de %1 documentos").arg(kMaxDocumentosDistribuicao), nsu);
            break;
        }
        const QString infZip = textoNo(n).trimmed();
        // With this option a single invalid character fails the whole decoding instead of being
        // skipped, which would pass altered bytes on to the inflater.
        const auto base64 =
            QByteArray::fromBase64Encoding(infZip.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QByteArray documento;
        // Starting from Damaged covers the case where base64 fails and the inflater is not called.
        platform::net::InflateResult inflado = platform::net::InflateResult::Damaged;
        if (base64)
            inflado = platform::net::inflateLimited(*base64, kMaxDocumentoDistribuicao, documento);
        // The size is tested before it is added. With a limit of 100, 90 bytes so far and a
        // document of 20, reading stops at 90 and that document waits for the next request.
        if (inflado == platform::net::InflateResult::Ok &&
            total + documento.size() > kMaxRespostaDistribuicao) {
            deixaParaDepois(
                QStringLiteral("Os documentos da resposta passam de %1 bytes").arg(kMaxRespostaDistribuicao),
                nsu);
            break;
        }
        ++lidos;
        // Set for damaged and oversized documents too. Otherwise a stop later in the same answer
        // could move ultNSU back before them and fetch them again.
        ultimoTratado = nsu;
        TdocZipCollectionItem item;
        item.NSU = nsu;
        item.InfZip = infZip;
        // An unknown schema name must not end the reading of the other documents. The item is
        // still parsed and listed, but its flag keeps TratarResposta from filing it.
        try {
            item.schema = StrToSchemaDFe(atributo(n, "schema"));
            item.schemaConhecido = true;
        } catch (const ESchemaDFeInvalido &) {
            item.schemaConhecido = false;
        }
        if (inflado == platform::net::InflateResult::TooLarge)
            Avisos << QStringLiteral("Documento do NSU %1 ignorado: passa de %2 bytes descompactado.")
                          .arg(nsu)
                          .arg(kMaxDocumentoDistribuicao);
        if (inflado == platform::net::InflateResult::Ok) {
            item.Tamanho = documento.size();
            total += documento.size();
            LeDocumento(item, documento);
        }
        // Every handled document gets an entry, also one that could not be unpacked; that entry
        // has its NSU and InfZip but no XML.
        docZip.push_back(std::move(item));
    }
    return true;
}

TDistribuicaoDFe::TDistribuicaoDFe(TFscNFe &owner) : TNFeWebService(owner)
{
    TDistribuicaoDFe::Clear();
}

void TDistribuicaoDFe::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusFscNFe::stDistDFeInt;
    Layout = TLayOut::LayDistDFeInt;
    ArqEnv = QStringLiteral("con-dist-dfe");
    ArqResp = QStringLiteral("dist-dfe");
    BodyElement = QStringLiteral("nfeDistDFeInteresse");
    // Creating an empty answer here lets MontarMsgLog dereference m_retorno even before a response
    // has arrived.
    m_retorno = std::make_unique<TRetDistDFeInt>();
    ListaArqs.clear();
}

void TDistribuicaoDFe::PrepararServico()
{
    TNFeWebService::PrepararServico();
    // Must follow the base call, so that no header element set there remains for this service.
    HeaderElement.clear();
}

void TDistribuicaoDFe::DefinirURL()
{
    // The key's model chooses which address prefix is looked up, while the state is fixed to AN
    // and does not depend on cUFAutor.
    LerServico(ModeloDFToPrefixo(ModeloDFDaChave(chNFe)), QStringLiteral("AN"),
               m_conf.Dados.WebServices.Ambiente);
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
    Servico = RaizWsdl() + QStringLiteral("NFeDistribuicaoDFe");
    SoapAction = Servico + QStringLiteral("/nfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
    TDistDFeInt pedido;
    pedido.Versao = VersaoServico;
    pedido.tpAmb = m_conf.Dados.WebServices.Ambiente;
    pedido.cUFAutor = cUFAutor;
    pedido.CNPJCPF = CNPJCPF;
    pedido.ultNSU = ultNSU.trimmed();
    pedido.NSU = NSU.trimmed();
    pedido.Chave = chNFe.trimmed();
    // The generator's options have to be in place before GerarXML writes the first field.
    AplicarOpcoesGerador(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    DadosMsg =
        QStringLiteral("<nfeDadosMsg>") + pedido.Gerador.ArquivoFormatoXML + QStringLiteral("</nfeDadosMsg>");
}

bool TDistribuicaoDFe::TratarResposta()
{
    RetWS = ExtrairResultado({QStringLiteral("nfeDistDFeInteresseResult"), QStringLiteral("nfeResultMsg")});
    VerificarRetornoVazio();
    // Each response gets a new object, so nothing of the previous answer mixes in. Pointers or
    // references into the old one end here.
    m_retorno = std::make_unique<TRetDistDFeInt>();
    m_retorno->XmlRetorno = RetWS;
    m_retorno->LerXml();
    for (const QString &aviso : m_retorno->Avisos)
        RegistrarLog(aviso);
    ListaArqs.clear();
    const auto &arquivos = m_conf.Dados.Arquivos;
    for (TdocZipCollectionItem &item : m_retorno->docZip) {
        // NomeArq is a member shared by all items. It is emptied for each one because an empty
        // name after the switch means that the item is not to be filed.
        NomeArq.clear();
        if (item.XML.isEmpty() || !item.schemaConhecido)
            continue;
        // Names and folders come from checked digits only, so no answer writes outside the folder.
        QString pasta;
        bool evento = false;
        const auto data = [&](platform::TDateTime d) {
            // The folder follows the document's own date or today's, depending on the
            // configuration.
            return arquivos.EmissaoPathNFe ? d : platform::TDateTime::now();
        };
        switch (item.schema) {
        case TSchemaDFe::schresNFe:
        case TSchemaDFe::schprocNFe:
            // Leaving the switch here keeps NomeArq empty, so a document with an invalid key is
            // not written.
            if (!chaveValida(item.resDFe.chDFe))
                break;
            NomeArq =
                item.resDFe.chDFe + (item.schema == TSchemaDFe::schresNFe ? QStringLiteral("-resNFe.xml")
                                                                          : QStringLiteral("-nfe.xml"));
            pasta = m_conf.GetPathDownload(item.resDFe.xNome, shared::ApenasNumeros(item.resDFe.CNPJCPF),
                                           shared::ApenasNumeros(item.resDFe.IE), data(item.resDFe.dhEmi));
            break;
        case TSchemaDFe::schresEvento:
            if (!chaveValida(item.resEvento.chDFe) || item.resEvento.tpEvento == TfscTpEvento::teNaoMapeado)
                break;
            evento = true;
            // The name joins event type, key and a sequence of at least two digits, so sequence 1
            // ends in 01. Several events of one document thus get different names.
            NomeArq = TpEventoToStr(item.resEvento.tpEvento) + item.resEvento.chDFe +
                      QString::number(item.resEvento.nSeqEvento).rightJustified(2, QLatin1Char('0')) +
                      QStringLiteral("-resEventoNFe.xml");
            pasta = m_conf.GetPathDownloadEvento(
                item.resEvento.tpEvento, item.resDFe.xNome, shared::ApenasNumeros(item.resEvento.CNPJCPF),
                shared::ApenasNumeros(item.resDFe.IE), data(item.resEvento.dhEvento));
            break;
        case TSchemaDFe::schprocEventoNFe: {
            // An Id made of ID and 52 digits yields just those 52 digits. The limit of 60 keeps an
            // overlong Id from becoming a file name.
            const QString digitos = shared::ApenasNumeros(item.procEvento.Id);
            if (digitos.isEmpty() || digitos.size() > 60 ||
                item.procEvento.tpEvento == TfscTpEvento::teNaoMapeado)
                break;
            evento = true;
            NomeArq = digitos + QStringLiteral("-procEventoNFe.xml");
            pasta = m_conf.GetPathDownloadEvento(
                item.procEvento.tpEvento, item.resDFe.xNome, shared::ApenasNumeros(item.procEvento.CNPJ),
                shared::ApenasNumeros(item.resDFe.IE), data(item.procEvento.dhEvento));
            break;
        }
        // Other schemas stay available in docZip with their parsed fields but get no file.
        default:
            break;
        }
        if (NomeArq.isEmpty())
            continue;
        item.NomeArq = QDir(pasta).filePath(NomeArq);
        // The path is listed before the save setting is checked, so ListaArqs also names files
        // that the configuration keeps from being written.
        ListaArqs << item.NomeArq;
        // An event needs both settings on, while a document needs only Salvar.
        if (arquivos.Salvar && (!evento || m_conf.Arquivos.SalvarEvento))
            m_nfe.GravarDFe(NomeArq, item.XML, pasta);
    }
    Msg = m_retorno->xMotivo;
    // 138 means documents were found and 137 that there were none; both count as success, so an
    // empty docZip is not a failure.
    return m_retorno->cStat == 137 || m_retorno->cStat == 138;
}

QString TDistribuicaoDFe::MontarMsgLog()
{
    return MontarMsgLogDistribuicao(*m_retorno);
}

QString MontarMsgLogDistribuicao(const TRetDistDFeInt &r)
{
    // All eight markers are filled in one pass, so text from the answer that looks like a marker
    // stays as it is.
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
               "Status Descrição: %5 \r\nResposta: %6 \r\nÚltimo NSU: %7 \r\nMáximo NSU: %8 \r\n")
        .arg(r.versao, TipoAmbienteToStr(r.tpAmb), r.verAplic, QString::number(r.cStat), r.xMotivo,
             r.dhResp.isZero() ? QString()
                               : r.dhResp.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
             r.ultNSU, r.maxNSU);
}

QString TDistribuicaoDFe::MontarMsgErro(const std::exception *)
{
    // The text is the same for every failure; the exception passed in is not used.
    return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace tavil::fiscal
