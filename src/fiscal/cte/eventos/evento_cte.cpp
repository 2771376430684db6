/*
 * Builds the XML of a CT-e event and can also cut the detail group out of an existing event text.
 * GerarXml drives the writing: it settles the layout version, starts a new root, writes the common
 * fields of infEvento and passes detEvento to GerarDetalhe, which picks the group by event type
 * and leaves the larger ones to GerarEPEC, GerarGTV or GerarEntrega. VersaoDF must be set before
 * these run, because it decides element names, widths and which fields appear. Content problems
 * found on the way become alerts, and GerarXml's result is whether that list is empty.
 */
#include "fiscal/cte/eventos/evento_cte.h"

#include <stdexcept>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/enums/state_codes.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this source file and other users would fail to link. TDetEvento::setxCondUso
// copies it whatever argument it gets, so an edit here changes the xCondUso element of each
// correction letter written afterwards.
const QString kCondicaoUsoCCeCTe = QStringLiteral(
    "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a "
    "utilizacao de carta de correcao, para regularizacao de erro ocorrido na emissao de documentos "
    "fiscais relativos a prestacao de servico de transporte, desde que o erro nao esteja relacionado com: "
    "I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, diferenca "
    "de preco, quantidade, valor da prestacao;II - a correcao de dados cadastrais que implique mudanca do "
    "emitente, tomador, remetente ou do destinatario;III - a data de emissao ou de saida.");

namespace {

using T = TTipoCampoXml;
using E = TfscTpEvento;

const QString kNameSpaceCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// One row per event type. Both texts are UTF-8 bytes and have to be turned into QString with
// fromUtf8, since some titles carry accents.
struct Descricao
{
    E tipo;
    // Goes into the XML as descEvento, so changing it changes the document that is sent, while
    // titulo only reaches callers of DescricaoTipoEvento.
    const char *desc;
    const char *titulo; // null: the same as desc
};

const Descricao kDescricoes[] = {
    {E::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {E::teCancelamento, "Cancelamento", "CANCELAMENTO DO CT-e"},
    {E::teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {E::teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {E::teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {E::teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {E::teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {E::teEPEC, "EPEC", "EPEC"},
    {E::teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {E::teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {E::teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {E::teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {E::teEPECNFe, "EPEC", "EPEC"},
    {E::teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {E::teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {E::teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {E::teCTeCancelado, "CT-e Cancelado", nullptr},
    {E::teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {E::teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {E::teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {E::teCTeAutorizado, "CT-e Autorizado", nullptr},
    {E::teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {E::tePrestDesacordo, "Prestacao do Servico em Desacordo", "Prestação do Serviço em Desacordo"},
    {E::teGTV, "Informacoes da GTV", "Informações da GTV"},
    {E::teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
    {E::teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {E::teAutCteComplementar, "Autorizado CTe Complemetnar", "Autorizado CTe Complementar"},
    {E::teCancCteComplementar, "Cancelado CTe Complementar", nullptr},
    {E::teCTeSubstituicao, "CTe de Substituicao", nullptr},
    {E::teCTeAnulacao, "CTe de Anulacao", nullptr},
    {E::teLiberacaoEPEC, "Liberacao de EPEC", nullptr},
    {E::teLiberacaoPrazoCanc, "Liberacao Prazo Cancelamento", nullptr},
    {E::teAutorizadoRedespacho, "Autorizado Redespacho", nullptr},
    {E::teautorizadoRedespIntermed, "Autorizado Redespacho Intermediario", nullptr},
    {E::teAutorizadoSubcontratacao, "Autorizado Subcontratacao", nullptr},
    {E::teautorizadoServMultimodal, "Autorizado Servico Vinculado Multimodal", nullptr},
    {E::teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
    {E::teCancComprEntrega, "Cancelamento do Comprovante de Entrega do CT-e", nullptr},
    {E::teCancPrestDesacordo, "Cancelamento Prestacao do Servico em Desacordo", nullptr},
    {E::teInsucessoEntregaCTe, "Insucesso na Entrega do CT-e", nullptr},
    {E::teCancInsucessoEntregaCTe, "Cancelamento do Insucesso de Entrega do CT-e", nullptr},
};

// Linear search in which the first row for a type wins. The pointer refers to the static table, so
// it stays valid and must not be freed; it is null for a type without a row, and both callers test
// for that.
const Descricao *descricao(E tipo)
{
    for (const Descricao &d : kDescricoes) {
        if (d.tipo == tipo)
            return &d;
    }
    return nullptr;
}

// Gives the state whose time zone applies to the event date. Codes 90 and 91 are answered here
// with DF instead of going through the state table.
QString siglaDoOrgao(int codigo)
{
    return codigo == 90 || codigo == 91 ? QStringLiteral("DF") : CodigoUFToUF(codigo);
}

// Text of a date with the UTC offset of the given state. A zero date gives an empty string, not a
// formatted zero, and an empty state falls back to DF so that there is a zone to look up.
QString comFuso(platform::TDateTime dh, const QString &uf)
{
    if (dh.isZero())
        return {};
    return DataHoraComFuso(dh, TFusoHorario::PorUF(uf.isEmpty() ? QStringLiteral("DF") : uf));
}

// Text of a date without any offset, 19 characters such as 2024-05-01T10:20:30, used for layout
// 2.00 only. A zero date gives an empty string here too.
QString semFuso(platform::TDateTime dh)
{
    return dh.isZero() ? QString() : dh.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// A state registration: "ISENTO" as it stands, anything else as its digits.
QString inscricao(const QString &ie)
{
    return ie.trimmed() == QLatin1String("ISENTO") ? ie.trimmed() : shared::ApenasNumeros(ie);
}

} // namespace

// Parses the text, finds detEvento and copies its first child element into a new document, so the
// result does not depend on the parsed tree. Each step passes a null on to the next one, and the
// single test on grupo covers blank text, failed parsing, no detEvento and an empty detEvento.
QString DetalheDoEvento(const QString &eventoXml)
{
    const XmlDocPtr doc = eventoXml.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(eventoXml);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNode *det =
        raiz ? primeiroElemento(raiz, [](xmlNode *e) { return nomeLocal(e) == QLatin1String("detEvento"); })
             : nullptr;
    xmlNode *grupo = det ? det->children : nullptr;
    // Whitespace or comments before the group are nodes of their own in libxml2, so the first
    // child may not be an element and has to be skipped.
    while (grupo && grupo->type != XML_ELEMENT_NODE)
        grupo = grupo->next;
    if (!grupo)
        return {};
    XmlDocPtr saida(xmlNewDoc(BAD_CAST "1.0"));
    // The copy declares on its root the namespaces it uses from outside (the CT-e one).
    xmlNode *copia = xmlDocCopyNode(grupo, saida.get(), 1);
    // From here the copy belongs to saida and is freed with it. It also has to be the root before
    // the dump, which writes the document from there.
    xmlDocSetRootElement(saida.get(), copia);
    xmlChar *texto = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(saida.get(), &texto, &tamanho, "UTF-8");
    // The size is in bytes and is passed along so the buffer need not be scanned. fromUtf8 makes
    // its own copy, which is why the libxml2 buffer can be released on the next line.
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(texto), tamanho);
    xmlFree(texto);
    return r;
}

int TInfEvento::cOrgao() const
{
    // A stored code wins over the key. Otherwise a key starting with 35 gives 35, and an empty key
    // fails the conversion and gives 0. The key is used as typed here, without dropping
    // punctuation first.
    if (m_cOrgao != 0)
        return m_cOrgao;
    bool ok = false;
    const int v = chCTe.left(2).toInt(&ok);
    return ok ? v : 0;
}

QString TInfEvento::DescEvento() const
{
    const Descricao *d = descricao(tpEvento);
    return d ? QString::fromUtf8(d->desc) : QString();
}

// The empty answer for an unmapped type also shortens the Id that GerarXml builds, which is how
// such an event comes to raise the EP04 alert.
QString TInfEvento::TipoEvento() const
{
    return tpEvento == E::teNaoMapeado ? QString() : TpEventoToStr(tpEvento);
}

QString TInfEvento::DescricaoTipoEvento(TfscTpEvento tipo)
{
    const Descricao *d = descricao(tipo);
    if (!d)
        return QStringLiteral("Não Definido");
    // A null titulo must not reach fromUtf8 as the title, because it would give an empty text; the
    // short description stands in for it.
    return QString::fromUtf8(d->titulo ? d->titulo : d->desc);
}

// The reference points into the deque, so it outlives later additions at the end but not the
// removal of that item. The negative test comes before the cast to size_t, which would turn -1
// into a huge index.
TInfEventoCollectionItem &TEventoCTe::Items(int i)
{
    if (i < 0 || size_t(i) >= Evento.size())
        throw std::out_of_range("Índice do evento fora da lista");
    return Evento[size_t(i)];
}

// Accepts a null filho and then does nothing, so the result of GravaCampo can be passed straight
// in without a test at each call. After the call the tree owns the node. pai itself must not be
// null.
void TEventoCTe::Anexa(xmlNode *pai, xmlNode *filho)
{
    if (filho)
        xmlAddChild(pai, filho);
}

// The element is attached as soon as it is created, so the document owns it and the returned
// pointer is only borrowed. The group stays in the XML even if nothing is added to it later.
xmlNode *TEventoCTe::Grupo(xmlNode *pai, const QString &nome)
{
    xmlNode *g = CriaElemento(nome);
    xmlAddChild(pai, g);
    return g;
}

QString TEventoCTe::ObterNomeArquivo(TfscTpEvento tipo) const
{
    // The correction letter is named after the batch, for example 15-cce.xml for idLote 15. The
    // other two use the key of the first event as stored, and with an empty list only the suffix
    // remains.
    switch (tipo) {
    case E::teCCe:
        return QString::number(idLote) + QStringLiteral("-cce.xml");
    case E::teCancelamento:
        return (Evento.empty() ? QString() : Evento.front().InfEvento.chCTe) + QStringLiteral("-can-eve.xml");
    case E::teEPEC:
        return (Evento.empty() ? QString() : Evento.front().InfEvento.chCTe) +
               QStringLiteral("-ped-epec.xml");
    default:
        throw EventoCTeException(QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
    }
}

bool TEventoCTe::GerarXml()
{
    bool ok = false;
    VersaoDF = StrToVersaoCTe(ok, Versao);
    // A version text that is not recognised is laid out as 2.00, yet the versao attributes still
    // carry Versao exactly as given.
    if (!ok)
        VersaoDF = TVersaoCTe::ve200;
    // Taken before the document is touched: on an empty list this throws and the XML of an earlier
    // run stays in place.
    TInfEventoCollectionItem &item = Items(0);
    TInfEvento &ev = item.InfEvento;

    xmlDoc *doc = Document();
    // xmlDocSetRootElement detaches an old root but does not free it, so the old tree is released
    // here. This lets GerarXml be called again on the same object without leaking.
    if (xmlNode *antiga = xmlDocGetRootElement(doc)) {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }
    // Cleared early so that an exception further down leaves no XML of a previous event to be read
    // through XmlGerado.
    m_xml.clear();
    xmlNode *raiz = CriaElemento(QStringLiteral("eventoCTe"), kNameSpaceCTe);
    xmlDocSetRootElement(doc, raiz);
    xmlSetProp(raiz, BAD_CAST "versao", BAD_CAST Versao.toUtf8().constData());

    const bool v4 = VersaoDF == TVersaoCTe::ve400;
    const QString chave = shared::ApenasNumeros(ev.chCTe);
    // The Id joins the prefix, the type code, the digits of the key and the padded sequence.
    // Sequence 1 becomes 01, or 001 in layout 4.00. The padding never cuts, so a longer number
    // keeps all its digits. The value is stored in the event as well, not just in the XML.
    ev.Id = QStringLiteral("ID") + ev.TipoEvento() + chave +
            QString::number(ev.nSeqEvento).rightJustified(v4 ? 3 : 2, QLatin1Char('0'));
    xmlNode *inf = Grupo(raiz, QStringLiteral("infEvento"));
    xmlSetProp(inf, BAD_CAST "Id", BAD_CAST ev.Id.toUtf8().constData());
    // A complete Id has 2 + 6 + 44 + 2 = 54 characters, or 55 in layout 4.00. An unmapped type
    // contributes no code and gives 2 + 0 + 44 + 2 = 48, which raises the alert.
    if (ev.Id.size() < 54)
        AdicionaAlerta(QStringLiteral("EP04"), QStringLiteral("ID"), QStringLiteral("ID de Evento inválido"));

    Anexa(inf, GravaCampo(T::tcInt, QStringLiteral("EP05"), QStringLiteral("cOrgao"), 1, 2, 1, ev.cOrgao()));
    Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("EP06"), QStringLiteral("tpAmb"), 1, 1, 1,
                          TipoAmbienteToStr(ev.tpAmb), QStringLiteral("Identificação do Ambiente")));
    const QString autor = shared::ApenasNumeros(ev.CNPJ);
    // The number of digits left after removing punctuation selects the element: 11 writes CPF, 14
    // writes CNPJ. The check digits are tested after the field is written, so a wrong number still
    // appears in the XML along with its alert.
    if (autor.size() == 11) {
        Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("EP07"), QStringLiteral("CPF"), 11, 11, 1, autor,
                              QStringLiteral("CPF")));
        if (!CPFValido(autor))
            AdicionaAlerta(QStringLiteral("HP11"), QStringLiteral("CPF"), kAlertaConteudoInvalido);
    } else if (autor.size() == 14) {
        Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("EP07"), QStringLiteral("CNPJ"), 14, 14, 1, autor,
                              QStringLiteral("CNPJ(MF)")));
        if (!CNPJValido(autor))
            AdicionaAlerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), kAlertaConteudoInvalido);
    }
    Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("EP08"), QStringLiteral("chCTe"), 44, 44, 1, ev.chCTe,
                          QStringLiteral("Chave do DFe")));
    if (!ChaveAcessoValida(chave))
        AdicionaAlerta(QStringLiteral("EP08"), QStringLiteral("chCTe"),
                       QStringLiteral("Chave de CTe inválida"));
    // Layout 2.00 takes the local time without an offset; later layouts add the offset of the
    // state behind cOrgao. With cOrgao unset that state comes from the key, so the key should be
    // filled in before the XML is generated.
    const QString dh = VersaoDF == TVersaoCTe::ve200 ? semFuso(ev.dhEvento)
                                                     : comFuso(ev.dhEvento, siglaDoOrgao(ev.cOrgao()));
    Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("EP09"), QStringLiteral("dhEvento"), 1, 27, 1, dh,
                          QStringLiteral("Data de emissão")));
    Anexa(inf,
          GravaCampo(T::tcStr, QStringLiteral("EP10"), QStringLiteral("tpEvento"), 6, 6, 1, ev.TipoEvento()));
    Anexa(inf, GravaCampo(T::tcInt, QStringLiteral("EP11"), QStringLiteral("nSeqEvento"), 1, v4 ? 3 : 2, 1,
                          ev.nSeqEvento));
    xmlNode *det = Grupo(inf, QStringLiteral("detEvento"));
    xmlSetProp(det, BAD_CAST "versaoEvento", BAD_CAST Versao.toUtf8().constData());
    GerarDetalhe(det, ev);
    // The signature block is added only when a URI was set, and it goes under the root after
    // infEvento, as a sibling and not inside it.
    if (!item.signature.URI.isEmpty())
        xmlAddChild(raiz, GeraSignature(item.signature));
    m_xml = Xml();
    // Line breaks are removed from the whole text, including any inside field values, so the
    // result is one single line.
    m_xml.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Alerts do not hold back the output: m_xml is filled even when the answer is false.
    return ListaDeAlertas.isEmpty();
}

// Writes the one group that belongs to the event type. A type without a case leaves detEvento
// empty and raises nothing here, even if the description table lists it.
void TEventoCTe::GerarDetalhe(xmlNode *det, const TInfEvento &ev)
{
    const TDetEvento &d = ev.detEvento;
    const QString desc = ev.DescEvento();
    xmlNode *g = nullptr;
    // Captures g by reference, so each field lands in whatever group g points to at that moment.
    // abre has to run first, because g starts as null.
    const auto campo = [&](T t, const char *id, const char *tag, int min, int max, int oc, const QVariant &v,
                           const QString &descricaoCampo = {}) {
        Anexa(g, GravaCampo(t, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, oc, v,
                            descricaoCampo));
    };
    const auto abre = [&](const char *nome, const char *idDesc) {
        g = Grupo(det, QString::fromLatin1(nome));
        // Minimum and maximum are both the length of the text itself, so the description always
        // fits its own limits.
        campo(T::tcStr, idDesc, "descEvento", int(desc.size()), int(desc.size()), 1, desc);
    };
    switch (ev.tpEvento) {
    case E::tePrestDesacordo:
        abre("evPrestDesacordo", "EP02");
        campo(T::tcStr, "EP03", "indDesacordoOper", 1, 1, 1, QStringLiteral("1"));
        campo(T::tcStr, "EP04", "xObs", 15, 255, 1, d.xOBS);
        break;
    case E::teCancPrestDesacordo:
        abre("evCancPrestDesacordo", "EP02");
        campo(T::tcStr, "EP03", "nProtEvPrestDes", 1, 15, 1, d.nProt);
        break;
    case E::teCCe:
        abre("evCCeCTe", "EP02");
        for (const TInfCorrecaoCollectionItem &c : d.infCorrecao) {
            // g is pointed at the new infCorrecao for the fields below and put back at the end of
            // the round. Without that, the second correction would be nested inside the first and
            // xCondUso would end up in the last one.
            xmlNode *pai = g;
            g = Grupo(pai, QStringLiteral("infCorrecao"));
            campo(T::tcStr, "EP04", "grupoAlterado", 1, 20, 1, c.grupoAlterado);
            campo(T::tcStr, "EP05", "campoAlterado", 1, 20, 1, c.campoAlterado);
            campo(T::tcStr, "EP06", "valorAlterado", 1, 500, 1, c.valorAlterado);
            // Zero means no item number was given, and the element is then left out.
            if (c.nroItemAlterado != 0)
                campo(T::tcInt, "EP07", "nroItemAlterado", 2, 2, 0, c.nroItemAlterado);
            g = pai;
        }
        // Empty unless setxCondUso was called on the detail, so whoever fills in a correction
        // letter has to call it, with any value.
        campo(T::tcStr, "EP08", "xCondUso", 1, 5000, 1, d.xCondUso());
        break;
    case E::teCancelamento:
        abre("evCancCTe", "EP02");
        campo(T::tcStr, "EP03", "nProt", 15, 15, 1, d.nProt);
        campo(T::tcStr, "EP04", "xJust", 15, 255, 1, d.xJust);
        break;
    case E::teEPEC:
        abre("evEPECCTe", "EP02");
        GerarEPEC(g, d);
        break;
    case E::teMultiModal:
        abre("evRegMultimodal", "EP02");
        campo(T::tcStr, "EP03", "xRegistro", 15, 1000, 1, d.xRegistro);
        campo(T::tcStr, "EP04", "nDoc", 1, 43, 0, d.nDoc);
        break;
    case E::teGTV:
        abre("evGTV", "EP02");
        GerarGTV(g, d);
        break;
    case E::teComprEntrega:
        abre("evCECTe", "EP02");
        GerarEntrega(g, d, false);
        break;
    case E::teCancComprEntrega:
        abre("evCancCECTe", "IP02");
        campo(T::tcStr, "IP03", "nProt", 15, 15, 1, d.nProt);
        campo(T::tcStr, "IP04", "nProtCE", 15, 15, 1, d.nProtCE);
        break;
    case E::teInsucessoEntregaCTe:
        abre("evIECTe", "EP02");
        GerarEntrega(g, d, true);
        break;
    case E::teCancInsucessoEntregaCTe:
        abre("evCancIECTe", "IP02");
        campo(T::tcStr, "IP03", "nProt", 15, 15, 1, d.nProt);
        campo(T::tcStr, "IP04", "nProtIE", 15, 15, 1, d.nProtIE);
        break;
    default:
        break;
    }
}

// Fills evEPECCTe after descEvento. Unlike the helper in GerarDetalhe, campo takes the parent as
// an argument, because fields go alternately to the group and to the nested taker element.
void TEventoCTe::GerarEPEC(xmlNode *g, const TDetEvento &d)
{
    const auto campo = [&](xmlNode *pai, T t, const char *id, const char *tag, int min, int max, int oc,
                           const QVariant &v, const QString &descricaoCampo = {}) {
        Anexa(pai, GravaCampo(t, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, oc, v,
                              descricaoCampo));
    };
    const auto moeda = [](platform::Currency c) { return QVariant::fromValue(c); };
    // Writes the state and then checks it, so an unknown one stays in the XML and is reported
    // under the id of its own field.
    const auto uf = [&](xmlNode *pai, const char *id, const char *tag, const QString &valor) {
        campo(pai, T::tcStr, id, tag, 2, 2, 1, valor, QStringLiteral("Sigla da UF"));
        if (!UFValida(valor))
            AdicionaAlerta(QString::fromLatin1(id), QString::fromLatin1(tag), kAlertaConteudoInvalido);
    };
    campo(g, T::tcStr, "EP04", "xJust", 15, 255, 1, d.xJust);
    campo(g, T::tcDe2, "EP05", "vICMS", 1, 15, 1, moeda(d.vICMS), QStringLiteral("Valor do ICMS"));
    campo(g, T::tcDe2, "EP05", "vICMSST", 1, 15, 0, moeda(d.vICMSST), QStringLiteral("Valor do ICMS"));
    campo(g, T::tcDe2, "EP06", "vTPrest", 1, 15, 1, moeda(d.vTPrest),
          QStringLiteral("Valor total da prestação do serviço"));
    campo(g, T::tcDe2, "EP07", "vCarga", 1, 15, 1, moeda(d.vCarga),
          QStringLiteral("Valor total da mercadoria"));
    // Only the element name differs between layouts: toma04 in 2.00, toma4 in the others. The
    // content below is the same.
    xmlNode *toma =
        Grupo(g, VersaoDF == TVersaoCTe::ve200 ? QStringLiteral("toma04") : QStringLiteral("toma4"));
    campo(toma, T::tcStr, "EP09", "toma", 1, 1, 1, TomadorToStr(d.toma),
          QStringLiteral("Tomador do Serviço"));
    uf(toma, "EP10", "UF", d.UF);
    Anexa(toma, GravaCNPJCPF(QStringLiteral("EP11"), QStringLiteral("EP12"), d.CNPJCPF));
    if (!d.IE.isEmpty()) {
        campo(toma, T::tcStr, "EP13", "IE", 0, 14, 0, inscricao(d.IE), QStringLiteral("Inscrição Estadual"));
        // ISENTO has no check digits and is let through. Any other value is reduced to digits and
        // tested by the rules of the taker's state, so d.UF must be set for the test to mean
        // anything. ValidarInscricoes has no effect here.
        if (inscricao(d.IE) != QLatin1String("ISENTO") && !IEValida(inscricao(d.IE), d.UF))
            AdicionaAlerta(QStringLiteral("EP13"), QStringLiteral("IE"), kAlertaConteudoInvalido);
    }
    campo(g, T::tcStr, "EP14", "modal", 2, 2, 1, ModalToStr(d.modal), QStringLiteral("Tipo de Modal"));
    uf(g, "EP15", "UFIni", d.UFIni);
    uf(g, "EP16", "UFFim", d.UFFim);
    if (VersaoDF != TVersaoCTe::ve200) {
        // The type is written as a constant 0; the tpCTe field of the detail is not read.
        campo(g, T::tcStr, "EP17", "tpCTe", 1, 1, 1, QStringLiteral("0"),
              QStringLiteral("Tipo do Conhecimento"));
        // The 25 characters are 19 for date and time plus 6 for an offset such as -03:00. The zone
        // is that of the taker's state, or DF when it is empty.
        campo(g, T::tcStr, "EP18", "dhEmi", 25, 25, 1, comFuso(d.dhEmi, d.UF),
              QStringLiteral("Data de emissão"));
    }
}

// Writes one infGTV per entry, each with its own species and its two parties. An empty list leaves
// evGTV with just its description.
void TEventoCTe::GerarGTV(xmlNode *g, const TDetEvento &d)
{
    const auto campo = [&](xmlNode *pai, T t, const char *id, const char *tag, int min, int max, int oc,
                           const QVariant &v, const QString &descricaoCampo = {}) {
        Anexa(pai, GravaCampo(t, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, oc, v,
                              descricaoCampo));
    };
    const auto moeda = [](platform::Currency c) { return QVariant::fromValue(c); };
    // Sender and recipient share the same fields but not the same field ids, so the ids come in as
    // arguments and alerts can tell the two parties apart.
    const auto parte = [&](xmlNode *pai, const char *nome, const TInfRemDest &p, const char *idCnpj,
                           const char *idCpf, const char *idIE, const char *idUF, const char *idNome) {
        xmlNode *n = Grupo(pai, QString::fromLatin1(nome));
        Anexa(n, GravaCNPJCPF(QString::fromLatin1(idCnpj), QString::fromLatin1(idCpf), p.CNPJCPF));
        if (!p.IE.trimmed().isEmpty()) {
            campo(n, T::tcStr, idIE, "IE", 0, 14, 1, inscricao(p.IE), QStringLiteral("Inscrição Estadual"));
            // The registration is written either way; ValidarInscricoes only switches the check.
            // The flag is tested first, so when it is off IEValida is not called at all.
            if (ValidarInscricoes && inscricao(p.IE) != QLatin1String("ISENTO") &&
                !IEValida(inscricao(p.IE), p.UF))
                AdicionaAlerta(QString::fromLatin1(idIE), QStringLiteral("IE"), kAlertaConteudoInvalido);
        }
        campo(n, T::tcStr, idUF, "UF", 2, 2, 1, p.UF, QStringLiteral("Sigla da UF"));
        campo(n, T::tcStr, idNome, "xNome", 2, 60, 1, p.xNome, QStringLiteral("Razão social ou Nome"));
    };
    for (const TInfGTVCollectionItem &i : d.infGTV) {
        xmlNode *n = Grupo(g, QStringLiteral("infGTV"));
        campo(n, T::tcStr, "EP04", "nDoc", 20, 20, 1, i.nDoc);
        campo(n, T::tcStr, "EP05", "id", 20, 20, 1, i.id);
        campo(n, T::tcStr, "EP06", "serie", 3, 3, 0, i.serie);
        campo(n, T::tcStr, "EP07", "subserie", 3, 3, 0, i.subserie);
        campo(n, T::tcDat, "EP08", "dEmi", 10, 10, 1, QVariant::fromValue(i.dEmi));
        campo(n, T::tcInt, "EP09", "nDV", 1, 1, 1, i.nDV);
        campo(n, T::tcDe4, "EP10", "qCarga", 1, 15, 1, moeda(i.qCarga));
        // The species stand between the cargo quantity and the parties because elements are
        // written in call order; moving this loop would move them in the XML.
        for (const TInfEspecieCollectionItem &e : i.infEspecie) {
            xmlNode *es = Grupo(n, QStringLiteral("infEspecie"));
            campo(es, T::tcStr, "EP12", "tpEspecie", 1, 1, 1, EspecieToStr(e.tpEspecie));
            campo(es, T::tcDe2, "EP13", "vEspecie", 1, 15, 0, moeda(e.vEspecie));
        }
        parte(n, "rem", i.rem, "EP15", "EP16", "EP17", "EP18", "EP19");
        parte(n, "dest", i.dest, "EP21", "EP22", "EP23", "EP24", "EP25");
        campo(n, T::tcStr, "EP26", "placa", 7, 7, 0, i.placa, QStringLiteral("Placa do Veículo"));
        campo(n, T::tcStr, "EP27", "UF", 2, 2, 0, i.UF, QStringLiteral("Sigla da UF"));
        campo(n, T::tcStr, "EP28", "RNTRC", 6, 8, 0, i.RNTRC,
              QStringLiteral("Registro Nacional de Transportadores Rodoviários de Carga"));
    }
}

// Serves both the proof of delivery and the failed delivery: nProt and the list of NF-e keys are
// common, and insucesso chooses the fields between them. The dates take the zone of d.UF, or DF
// when it is empty.
void TEventoCTe::GerarEntrega(xmlNode *g, const TDetEvento &d, bool insucesso)
{
    const auto campo = [&](T t, const char *id, const char *tag, int min, int max, int oc, const QVariant &v,
                           const QString &descricaoCampo = {}) {
        Anexa(g, GravaCampo(t, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, oc, v,
                            descricaoCampo));
    };
    const QString data = QStringLiteral("Data de emissão");
    campo(T::tcStr, "EP03", "nProt", 15, 15, 1, d.nProt);
    if (insucesso) {
        campo(T::tcStr, "EP05", "dhTentativaEntrega", 25, 25, 1, comFuso(d.dhTentativaEntrega, d.UF), data);
        campo(T::tcInt, "EP04", "nTentativa", 3, 3, 0, d.nTentativa);
        campo(T::tcStr, "EP06", "tpMotivo", 1, 1, 1, TpMotivoCTeToStr(d.tpMotivo));
        campo(T::tcStr, "EP07", "xJustMotivo", 25, 250, 0, d.xJustMotivo);
        // Counted with a sign and six decimals, -90.123456 needs 10 characters, while a longitude
        // such as -180.123456 needs 11, hence the different maximum on the next field.
        campo(T::tcDe6, "EP08", "latitude", 1, 10, 0, d.latitude);
        campo(T::tcDe6, "EP09", "longitude", 1, 11, 0, d.longitude);
        campo(T::tcStr, "EP10", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega);
        campo(T::tcStr, "EP11", "dhHashTentativaEntrega", 25, 25, 1, comFuso(d.dhHashTentativaEntrega, d.UF),
              data);
    } else {
        campo(T::tcStr, "EP05", "dhEntrega", 25, 25, 1, comFuso(d.dhEntrega, d.UF), data);
        // This branch allows nDoc 2 to 20 characters and requires it, while the multimodal event
        // uses the same member with 1 to 43 and as optional.
        campo(T::tcStr, "EP04", "nDoc", 2, 20, 1, d.nDoc);
        campo(T::tcStr, "EP06", "xNome", 2, 60, 1, d.xNome);
        campo(T::tcDe6, "EP07", "latitude", 1, 10, 0, d.latitude);
        campo(T::tcDe6, "EP08", "longitude", 1, 11, 0, d.longitude);
        campo(T::tcStr, "EP09", "hashEntrega", 28, 28, 1, d.hashEntrega);
        campo(T::tcStr, "EP10", "dhHashEntrega", 25, 25, 1, comFuso(d.dhHashEntrega, d.UF), data);
    }
    // Each key gets an infEntrega of its own, so two keys give two groups and an empty list gives
    // none.
    for (const TInfEntregaCollectionItem &e : d.infEntrega) {
        xmlNode *n = Grupo(g, QStringLiteral("infEntrega"));
        Anexa(n, GravaCampo(T::tcStr, QStringLiteral("EP12"), QStringLiteral("chNFe"), 44, 44, 1, e.chNFe));
    }
}

} // namespace tavil::fiscal::cte
