/*
 * Turns raw bytes or a file into a TEntradaXml: libxml2 parses them, then fiscal documents go
 * through confereDocumentoFiscal and import declarations through confereDeclaracao. One result
 * object is passed by reference down the chain; a check that must stop the intake returns
 * recusa(), while the others append to Falhas or Avisos and let the chain go on. Order matters,
 * because Texto, Versao, Chave and CNPJEmitente are filled by earlier steps and read by later
 * ones. Nodes are borrowed from the parsed tree, and only copied strings leave in the result.
 * NomeRaizArquivoXml stands apart and uses Qt's stream reader.
 */
#include "fiscal/dfe/entrada_xml.h"

#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "fiscal/dfe/access_key.h"
#include "platform/xml/certificado_cnpj.h"
#include "platform/xml/schema_validator.h"
#include "platform/xml/signature_verifier.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

// Deleter that lets a unique_ptr own the libxml2 tree, so every return after the parse releases
// it. Node pointers taken from the tree are valid only while that Doc lives.
struct LiberaDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

// Compares the local name only: libxml2 keeps a declared prefix in the node's namespace, not in
// its name. A null node and text or comment nodes do not match, so callers may pass an unchecked
// root.
bool nomeIgual(const xmlNode *n, const char *nome)
{
    return n && n->type == XML_ELEMENT_NODE &&
           xmlStrcmp(n->name, reinterpret_cast<const xmlChar *>(nome)) == 0;
}

// The first child element of `pai` named `nome` (local name, any namespace).
xmlNode *filho(const xmlNode *pai, const char *nome)
{
    // A null parent gives null, so lookups can be nested and a missing element anywhere shows up
    // once, at the end.
    if (!pai)
        return nullptr;
    for (xmlNode *c = pai->children; c; c = c->next)
        if (nomeIgual(c, nome))
            return c;
    return nullptr;
}

// Follows a path of child names from `no`.
xmlNode *caminho(const xmlNode *no, std::initializer_list<const char *> nomes)
{
    // Each step takes the first child of that name and does not go back to try a later sibling;
    // the first missing step ends the walk with null.
    const xmlNode *atual = no;
    for (const char *nome : nomes) {
        atual = filho(atual, nome);
        if (!atual)
            return nullptr;
    }
    return const_cast<xmlNode *>(atual);
}

// Trimmed text of the node and its descendants. A missing node and an empty element both give an
// empty string, so callers can't tell them apart.
QString texto(const xmlNode *no)
{
    if (!no)
        return {};
    // xmlNodeGetContent hands over a buffer the caller must free, hence the copy into a QString
    // before xmlFree.
    xmlChar *t = xmlNodeGetContent(no);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
    xmlFree(t);
    return r;
}

// Unlike texto(), the value is not trimmed: spaces around an Id or versao stay in and make the
// later comparisons fail. A missing attribute reads as empty.
QString atributo(const xmlNode *no, const char *nome)
{
    if (!no)
        return {};
    xmlChar *t = xmlGetProp(no, reinterpret_cast<const xmlChar *>(nome));
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(t));
    xmlFree(t);
    return r;
}

QString digitos(const QString &s)
{
    return shared::ApenasNumeros(s);
}

// The certificate of a signature (base64 of DER) as PEM.
QByteArray certificadoPEM(const QString &base64)
{
    // The XML may break the base64 over several lines. simplified() turns each run of white space
    // into one space, and those are then removed.
    const QByteArray der = QByteArray::fromBase64(base64.simplified().remove(QLatin1Char(' ')).toLatin1());
    if (der.isEmpty())
        return {};
    // Encoding the decoded bytes again gives one unbroken text, which the loop cuts into the
    // 64-character lines PEM uses; 100 characters become lines of 64 and 36.
    const QByteArray b64 = der.toBase64();
    QByteArray pem = "-----BEGIN CERTIFICATE-----\n";
    for (qsizetype i = 0; i < b64.size(); i += 64)
        pem += b64.mid(i, 64) + '\n';
    pem += "-----END CERTIFICATE-----\n";
    return pem;
}

// The names in which the NF-e and the CT-e differ, so that one set of checks serves both. The
// pointers must refer to string literals, because the struct is copied around without owning them.
struct Layout
{
    const char *doc;       // "NFe" / "CTe"
    const char *proc;      // "nfeProc" / "cteProc"
    const char *inf;       // "infNFe" / "infCte"
    const char *prot;      // "protNFe" / "protCTe"
    const char *chaveProt; // "chNFe" / "chCTe"
    const char *numero;    // "nNF" / "nCT"
    const char *prefixoSchemaDoc;
    const char *prefixoSchemaProc;
    // Accepted values of the versao attribute, compared as exact text: "4.0" does not match
    // "4.00".
    QStringList versoes;
    // Carries its own preposition, so the refusal reads "Versões da NFe suportadas" or "Versões do
    // CT-e suportadas".
    QString nomeVersoes; // "NFe" / "CT-e"
};

// Every type other than CTe gets the NF-e names, so an import declaration must not come here;
// RecebeXmlExterno sends it to confereDeclaracao instead.
Layout layoutDe(TTipoXmlExterno tipo)
{
    if (tipo == TTipoXmlExterno::CTe)
        return {"CTe",
                "cteProc",
                "infCte",
                "protCTe",
                "chCTe",
                "nCT",
                "cte_v",
                "procCTe_v",
                {QStringLiteral("3.00"), QStringLiteral("4.00")},
                QStringLiteral("do CT-e")};
    return {"NFe",
            "nfeProc",
            "infNFe",
            "protNFe",
            "chNFe",
            "nNF",
            "nfe_v",
            "procNFe_v",
            {QStringLiteral("3.10"), QStringLiteral("4.00")},
            QStringLiteral("da NFe")};
}

// Returns false so that a check can refuse and leave in one statement. It clears only Texto:
// Bytes, Raiz, and Versao or Chave if already read, stay in the refused result.
bool recusa(TEntradaXml &r, const QString &motivo)
{
    r.Aceito = false;
    r.Erro = motivo;
    r.Texto.clear();
    return false;
}

// The access key against the fields of the document; false (refused) when they disagree.
bool confereChave(TEntradaXml &r, const xmlNode *inf, const Layout &l)
{
    // The Id is the document name followed by the key: "NFe" plus 44 digits, 47 characters in all.
    // Both values of l.doc have three letters, which is why mid(3) serves either layout.
    const QString id = atributo(inf, "Id");
    const QString chave = id.mid(3);
    // Comparing the key with its own digits refuses a key of the right length that holds any other
    // character.
    if (!id.startsWith(QLatin1String(l.doc)) || chave.size() != 44 || digitos(chave) != chave)
        return recusa(r, QStringLiteral("A chave de acesso do documento é inválida: \"%1\".").arg(id));
    if (!ChaveAcessoValida(chave))
        return recusa(r,
                      QStringLiteral("O dígito verificador da chave de acesso %1 não confere.").arg(chave));
    // Set before the fields are compared, so a refusal for a mismatch still tells which key the
    // document claimed.
    r.Chave = chave;
    const xmlNode *ide = filho(inf, "ide");
    const xmlNode *emit = filho(inf, "emit");
    // Kept as 14 digits for a CNPJ or 11 for a CPF; confereAssinatura relies on that length to
    // know which kind of issuer it has.
    r.CNPJEmitente = digitos(texto(filho(emit, "CNPJ")));
    if (r.CNPJEmitente.isEmpty())
        r.CNPJEmitente = digitos(texto(filho(emit, "CPF")));
    // Mismatches are gathered instead of stopping at the first, so the refusal names all the
    // fields that disagree.
    QStringList divergentes;
    if (texto(filho(ide, "cUF")).toInt() != ExtraiCodigoUFChave(chave))
        divergentes << QStringLiteral("UF");
    if (texto(filho(ide, "mod")) != ExtraiModeloChave(chave))
        divergentes << QStringLiteral("modelo");
    // Compared as numbers, because the key pads with zeros what the document writes without them:
    // series 1 in the document is 001 in the key.
    if (texto(filho(ide, "serie")).toInt() != ExtraiSerieChave(chave))
        divergentes << QStringLiteral("série");
    if (texto(filho(ide, l.numero)).toLongLong() != ExtraiNumeroChave(chave))
        divergentes << QStringLiteral("número");
    // The key reserves 14 positions for the issuer, so an 11-digit CPF is padded with three zeros
    // on the left before the comparison.
    if (r.CNPJEmitente.rightJustified(14, QLatin1Char('0')) != ExtraiCNPJCPFChave(chave))
        divergentes << QStringLiteral("CNPJ do emitente");
    if (!divergentes.isEmpty())
        return recusa(r, QStringLiteral("A chave de acesso %1 não confere com o documento (%2).")
                             .arg(chave, divergentes.join(QStringLiteral(", "))));
    return true;
}

// A finding on the document's authenticity: a failure when the authorisation is checked, else a warning.
void achado(TEntradaXml &r, const TConferenciaAutorizacao &a, const QString &texto)
{
    (a.Conferir ? r.Falhas : r.Avisos) << texto;
}

// The signature and its certificate; gives the signature's digest (empty when there is no signature).
QString confereAssinatura(TEntradaXml &r, const xmlNode *docFiscal, const xmlNode *prot, const Layout &l,
                          const TConferenciaAutorizacao &a)
{
    // The signature is looked up beside the inf element, as a direct child of the NFe or CTe
    // element, not at the root of a processed file.
    const xmlNode *assinatura = filho(docFiscal, "Signature");
    if (!assinatura) {
        // The empty digest returned here makes confereAutorizacao skip its digest comparisons, so
        // a missing signature is not reported again as a digest mismatch.
        achado(r, a, QStringLiteral("O documento não está assinado."));
        return {};
    }
    QString mensagem;
    // The verification runs on r.Texto, so that field must be filled before this call. A failure
    // is recorded and the certificate is still examined.
    if (!platform::VerificaAssinaturaXml(r.Texto, QLatin1String(l.inf), mensagem))
        achado(r, a, QStringLiteral("A assinatura digital não confere: %1").arg(mensagem));
    const QByteArray pem =
        certificadoPEM(texto(caminho(assinatura, {"KeyInfo", "X509Data", "X509Certificate"})));
    const QString cnpjCertificado = pem.isEmpty() ? QString() : platform::CNPJDoCertificado(pem);
    // Only an issuer with a 14-digit CNPJ is compared; one identified by CPF skips this step. The
    // first eight digits are the company's root, so a certificate of the head office may sign for
    // a branch: 12345678000195 and 12345678000276 share the root 12345678.
    if (r.CNPJEmitente.size() == 14) {
        if (cnpjCertificado.isEmpty())
            achado(r, a, QStringLiteral("O certificado da assinatura não traz o CNPJ do emitente."));
        else if (cnpjCertificado.left(8) != r.CNPJEmitente.left(8))
            achado(
                r, a,
                QStringLiteral("O certificado da assinatura é do CNPJ %1, de outra raiz que o emitente %2.")
                    .arg(cnpjCertificado, r.CNPJEmitente));
    }
    const QString resumo = texto(caminho(assinatura, {"SignedInfo", "Reference", "DigestValue"}));
    const QString digVal = texto(caminho(prot, {"infProt", "digVal"}));
    // Only for the unchecked mode. With Conferir on, confereAutorizacao makes this comparison and
    // records a failure, so doing it here too would report it twice.
    if (!a.Conferir && prot && !digVal.isEmpty() && digVal != resumo)
        r.Avisos << QStringLiteral("O digVal do protocolo de autorização difere do resumo da assinatura.");
    return resumo;
}

// The authority's word on the document: its protocol, its environment and, online, its status query.
void confereAutorizacao(TEntradaXml &r, const xmlNode *inf, const xmlNode *prot, const QString &resumo,
                        const TConferenciaAutorizacao &a)
{
    // Without a protocol the function records the failure and goes on, so the environment check
    // and the online query still add their findings.
    const xmlNode *infProt = filho(prot, "infProt");
    if (!infProt) {
        r.Falhas << QStringLiteral("O arquivo não traz o protocolo de autorização da SEFAZ (protNFe): nada "
                                   "prova que a NF-e foi autorizada.");
    } else {
        const QString cStat = texto(filho(infProt, "cStat"));
        if (cStat != u"100" && cStat != u"150")
            r.Falhas << QStringLiteral(
                            "O protocolo da SEFAZ no arquivo não autoriza o uso da NF-e (%1 - %2).")
                            .arg(cStat, texto(filho(infProt, "xMotivo")));
        // A protocol with no digVal reads as empty and so counts as different whenever the
        // document has a signature digest.
        if (!resumo.isEmpty() && texto(filho(infProt, "digVal")) != resumo)
            r.Falhas << QStringLiteral(
                "O digVal do protocolo de autorização difere do resumo da assinatura.");
    }
    // The environment comes from the document's own tpAmb and also picks the one queried below,
    // whatever the store itself runs in.
    const QString tpAmb = texto(caminho(inf, {"ide", "tpAmb"}));
    if (a.LojaEmProducao && tpAmb != u"1")
        r.Falhas << QStringLiteral(
                        "A NF-e foi emitida em homologação (tpAmb %1), sem valor fiscal, e esta loja "
                        "opera em produção.")
                        .arg(tpAmb);
    if (!a.ConsultaSituacao)
        return;
    const TSituacaoAutoridade s = a.ConsultaSituacao(r.Chave, tpAmb == u"1");
    // An unanswered query leaves a warning, not a failure, so by itself it does not keep
    // Verificado from becoming true.
    if (!s.Respondeu) {
        r.Avisos << QStringLiteral("A situação da NF-e não pôde ser consultada na SEFAZ: %1").arg(s.Falha);
        return;
    }
    // The chained arg() calls rely on their order: the key and the code are numeric and cannot
    // bring in a new place marker, and the free text goes last.
    if (s.cStat != 100 && s.cStat != 150)
        r.Falhas << QStringLiteral("A SEFAZ não confirma a autorização da chave %1 (%2 - %3).")
                        .arg(r.Chave)
                        .arg(s.cStat)
                        .arg(s.xMotivo);
    else if (!resumo.isEmpty() && s.digVal != resumo)
        r.Falhas << QStringLiteral("O documento autorizado pela SEFAZ na chave %1 é outro: o resumo que ela "
                                   "registrou difere do resumo da assinatura deste arquivo.")
                        .arg(r.Chave);
}

// The schema of the layout; findings only.
void confereSchema(TEntradaXml &r, xmlDoc *doc, const Layout &l, bool processado, const QString &pastaSchemas)
{
    // Gives for example "procNFe_v4.00.xsd" for a processed file and "nfe_v4.00.xsd" for a bare
    // one. r.Versao has already matched an entry of l.versoes, so the name can't carry arbitrary
    // text from the file into the path.
    const QString nomeSchema = QLatin1String(processado ? l.prefixoSchemaProc : l.prefixoSchemaDoc) +
                               r.Versao + QStringLiteral(".xsd");
    const QString arquivoSchema = pastaSchemas.isEmpty()
                                      ? QString()
                                      : QFileInfo(pastaSchemas + QLatin1Char('/') + nomeSchema).filePath();
    // An empty folder takes the same way out as a missing file: a warning that names the schema
    // expected.
    if (arquivoSchema.isEmpty() || !QFileInfo::exists(arquivoSchema)) {
        r.Avisos
            << QStringLiteral("O schema %1 não foi encontrado; o arquivo não foi validado.").arg(nomeSchema);
        return;
    }
    QString mensagem;
    if (!platform::ValidaSchemaDoc(doc, arquivoSchema, mensagem))
        r.Avisos
            << QStringLiteral("O arquivo não confere com o schema da versão %1:\n%2").arg(r.Versao, mensagem);
}

// The signature, its certificate, the authorisation (when asked) and the schema.
void confereAssinaturaESchema(TEntradaXml &r, xmlDoc *doc, const xmlNode *docFiscal, const xmlNode *inf,
                              const xmlNode *prot, const Layout &l, bool processado,
                              const QString &pastaSchemas, const TConferenciaAutorizacao &a)
{
    // The signature goes first because the digest it returns is what confereAutorizacao compares
    // with the protocol and with the authority's answer.
    const QString resumo = confereAssinatura(r, docFiscal, prot, l, a);
    if (a.Conferir)
        confereAutorizacao(r, inf, prot, resumo, a);
    confereSchema(r, doc, l, processado, pastaSchemas);
}

// Runs the refusing checks first (root, version, key, protocol key) and the checks that only
// record findings last. Once it reaches confereAssinaturaESchema the document is accepted,
// whatever Falhas comes to hold.
bool confereDocumentoFiscal(TEntradaXml &r, xmlDoc *doc, const xmlNode *raiz, TTipoXmlExterno tipo,
                            const QString &pastaSchemas, const TConferenciaAutorizacao &a)
{
    const Layout l = layoutDe(tipo);
    const bool processado = nomeIgual(raiz, l.proc);
    // A processed file wraps the document in a proc root, while a bare one has it as the root. Any
    // other root gives null, which passes through filho() and ends in the refusal below.
    const xmlNode *docFiscal = processado ? filho(raiz, l.doc) : (nomeIgual(raiz, l.doc) ? raiz : nullptr);
    const xmlNode *inf = filho(docFiscal, l.inf);
    if (!inf)
        return recusa(
            r,
            QStringLiteral("O arquivo não é um documento fiscal esperado (elemento raiz %1).").arg(r.Raiz));
    r.Versao = atributo(inf, "versao");
    if (!l.versoes.contains(r.Versao))
        return recusa(r, QStringLiteral("Versões %1 suportadas: %2.\rVersão do arquivo xml selecionado: %3")
                             .arg(l.nomeVersoes, l.versoes.join(QLatin1Char('/')), r.Versao));
    if (!confereChave(r, inf, l))
        return false;
    // A bare document has no place for a protocol, so prot stays null and is not a reason to
    // refuse here; it becomes a failure only in confereAutorizacao.
    const xmlNode *prot = processado ? filho(raiz, l.prot) : nullptr;
    if (prot) {
        const QString chaveProtocolo = texto(caminho(prot, {"infProt", l.chaveProt}));
        // Refuses in every mode, even without Conferir: the protocol would speak for another
        // document. A protocol without the key element reads as empty and is refused too.
        if (chaveProtocolo != r.Chave)
            return recusa(r,
                          QStringLiteral("O protocolo de autorização do arquivo é de outra chave de acesso "
                                         "(%1), não da chave %2.")
                              .arg(chaveProtocolo, r.Chave));
    }
    confereAssinaturaESchema(r, doc, docFiscal, inf, prot, l, processado, pastaSchemas, a);
    return true;
}

// Accepts on structure alone: the expected root, a non-empty numeroDI and at least one adicao in
// the first declaracaoImportacao. Versao, Chave and CNPJEmitente stay empty.
bool confereDeclaracao(TEntradaXml &r, const xmlNode *raiz)
{
    if (!nomeIgual(raiz, "ListaDeclaracoes"))
        return recusa(
            r,
            QStringLiteral("O arquivo não é uma declaração de importação (elemento raiz %1).").arg(r.Raiz));
    const xmlNode *di = filho(raiz, "declaracaoImportacao");
    if (!di || texto(filho(di, "numeroDI")).isEmpty())
        return recusa(r,
                      QStringLiteral("O arquivo não traz o número da declaração de importação (numeroDI)."));
    if (!filho(di, "adicao"))
        return recusa(r, QStringLiteral("A declaração de importação %1 não traz nenhuma adição.")
                             .arg(texto(filho(di, "numeroDI"))));
    return true;
}

// The document as UTF-8 text: the bytes themselves when they are UTF-8, else the tree written in UTF-8.
QString textoUtf8(const QByteArray &bytes, xmlDoc *doc)
{
    // A document that declares no encoding is taken as UTF-8, the default of XML.
    const QByteArray codificacao = doc->encoding
                                       ? QByteArray(reinterpret_cast<const char *>(doc->encoding)).toUpper()
                                       : QByteArray("UTF-8");
    if (codificacao == "UTF-8" || codificacao == "UTF8") {
        QByteArray b = bytes;
        // Works on a copy, so the mark is dropped from the text while r.Bytes keeps it.
        if (b.startsWith("\xEF\xBB\xBF"))
            b.remove(0, 3);
        return QString::fromUtf8(b);
    }
    xmlChar *saida = nullptr;
    int tamanho = 0;
    // For other encodings the tree is written out again, so this text may differ from the received
    // bytes in more than its encoding. The buffer belongs to the caller and goes back through
    // xmlFree.
    xmlDocDumpMemoryEnc(doc, &saida, &tamanho, "UTF-8");
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(saida), tamanho);
    xmlFree(saida);
    return r;
}

} // namespace

// Failures come before warnings. A refused result gives an empty string, because RecebeXmlExterno
// clears both lists and leaves only Erro.
QString TEntradaXml::Aviso() const
{
    if (Falhas.isEmpty() && Avisos.isEmpty())
        return {};
    return QStringLiteral("Atenção: ") + (Falhas + Avisos).join(QLatin1Char('\n'));
}

TEntradaXml RecebeXmlExterno(const QByteArray &bytes, TTipoXmlExterno tipo, const QString &pastaSchemas,
                             const TConferenciaAutorizacao &autorizacao)
{
    TConferenciaAutorizacao a = autorizacao;
    // From here on a.Conferir is true only for an NF-e, so for the other types the request is
    // ignored and Verificado stays false.
    a.Conferir = a.Conferir && tipo == TTipoXmlExterno::NFe;
    TEntradaXml r;
    // Must precede the parse: it bounds the work and keeps the size within the int that
    // xmlCtxtReadMemory takes.
    if (bytes.size() > TamanhoMaximoXmlExterno) {
        recusa(r, QStringLiteral("O arquivo tem %1 bytes, acima do limite de 20 MB para um documento fiscal.")
                      .arg(bytes.size()));
        return r;
    }
    if (bytes.trimmed().isEmpty()) {
        recusa(r, QStringLiteral("O arquivo está vazio."));
        return r;
    }
    r.Bytes = bytes;
    // No network, no DTD loading, no entity substitution: nothing outside the bytes is ever read. The size
    // is already bounded, so the parser's own limits on long texts are lifted (a DOCTYPE, and with it
    // any entity, never gets through).
    // A DOCTYPE stops the parse where it starts, before any of its declarations is read.
    xmlParserCtxt *ctx = xmlNewParserCtxt();
    bool doctype = false;
    // The handler is a plain function pointer and can't capture, so it reaches the flag through
    // the context. The flag must outlive the context, which each path below frees.
    ctx->_private = &doctype;
    ctx->sax->internalSubset = [](void *c, const xmlChar *, const xmlChar *, const xmlChar *) {
        auto *contexto = static_cast<xmlParserCtxt *>(c);
        *static_cast<bool *>(contexto->_private) = true;
        xmlStopParser(contexto);
    };
    Doc doc(xmlCtxtReadMemory(ctx, bytes.constData(), int(bytes.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE));
    // Tested before the null document, so that a parse stopped at a DOCTYPE is reported for that
    // reason and not as malformed XML.
    if (doctype || (doc && (doc->intSubset || doc->extSubset))) {
        xmlFreeParserCtxt(ctx);
        recusa(r, QStringLiteral(
                      "O arquivo traz uma declaração DOCTYPE ou de entidades, que um documento fiscal "
                      "não pode ter; não foi carregado."));
        return r;
    }
    if (!doc) {
        // The error belongs to the context, so its message and line are copied out before the
        // context is freed.
        const xmlError *e = xmlCtxtGetLastError(ctx);
        const QString detalhe = e && e->message ? QString::fromUtf8(e->message).trimmed() : QString();
        const int linha = e ? e->line : 0;
        xmlFreeParserCtxt(ctx);
        recusa(r, QStringLiteral("O arquivo não é um XML bem formado%1.")
                      .arg(detalhe.isEmpty() ? QString()
                                             : QStringLiteral(" (linha %1: %2)").arg(linha).arg(detalhe)));
        return r;
    }
    // The tree does not depend on the parser context; from here the Doc alone keeps it alive.
    xmlFreeParserCtxt(ctx);
    const xmlNode *raiz = xmlDocGetRootElement(doc.get());
    r.Raiz = raiz ? QString::fromUtf8(reinterpret_cast<const char *>(raiz->name)) : QString();
    // Filled before the checks because confereAssinatura verifies this text; a refusal empties it
    // again.
    r.Texto = textoUtf8(bytes, doc.get());
    const bool ok = tipo == TTipoXmlExterno::DeclaracaoImportacao
                        ? confereDeclaracao(r, raiz)
                        : confereDocumentoFiscal(r, doc.get(), raiz, tipo, pastaSchemas, a);
    r.Aceito = ok;
    // Accepted and verified are separate: an NF-e with failures is still Aceito, so a caller that
    // needs the authorised document must look at Verificado.
    r.Verificado = ok && a.Conferir && r.Falhas.isEmpty();
    // A later step may refuse after earlier ones wrote findings; clearing them leaves Erro as the
    // single explanation.
    if (!ok) {
        r.Avisos.clear();
        r.Falhas.clear();
    }
    return r;
}

TEntradaXml RecebeArquivoXmlExterno(const QString &arquivo, TTipoXmlExterno tipo, const QString &pastaSchemas,
                                    const TConferenciaAutorizacao &autorizacao)
{
    QFile f(arquivo);
    TEntradaXml r;
    if (!f.open(QIODevice::ReadOnly)) {
        recusa(r, QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString()));
        return r;
    }
    // Checked on the file's size before reading. The limit is 20971520 bytes, and a file of
    // exactly that size passes.
    if (f.size() > TamanhoMaximoXmlExterno) {
        recusa(r, QStringLiteral("O arquivo tem %1 bytes, acima do limite de 20 MB para um documento fiscal.")
                      .arg(f.size()));
        return r;
    }
    // One byte over the limit is enough to refuse a file that grew while being read.
    return RecebeXmlExterno(f.read(TamanhoMaximoXmlExterno + 1), tipo, pastaSchemas, autorizacao);
}

// Stops at the first start tag, so a name returned here does not mean that the rest of the file is
// well formed.
QString NomeRaizArquivoXml(const QString &arquivo)
{
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.read(TamanhoMaximoXmlExterno + 1);
    if (bytes.size() > TamanhoMaximoXmlExterno)
        return QString();
    // The first element is the document element.
    QXmlStreamReader leitor(bytes);
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        // A DTD comes before the root element, so it is seen, and answered with empty, before any
        // name could be returned.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::Invalid:
            return QString();
        case QXmlStreamReader::StartElement:
            // name() is a view into the reader, so it is copied before the reader goes out of
            // scope.
            return leitor.name().toString();
        default:
            break;
        }
    }
    return QString();
}

} // namespace tavil::fiscal
