/*
 * Builds the XML of a batch of NF-e events and reads a stored event back into the batch. GerarXml
 * creates the envEvento tree, GerarInfEvento adds the fields common to the event types, and
 * GerarDetEvento those of one type, in the order in which they appear in the XML. Invalid content
 * does not stop the writing: it is recorded through AdicionaAlerta, so a caller has to look at the
 * alerts as well as the result. LerXML and LerXMLFromString take the opposite way, through
 * TRetEventoNFe, and append what they read to Evento.
 */
#include "fiscal/webservices/evento_nfe.h"

#include <QFile>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/enums/state_codes.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

const QString kCondicaoUsoCCe = QStringLiteral(
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro "
    "de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, "
    "desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais "
    "como: base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; "
    "II - a correcao de dados cadastrais que implique mudanca do remetente ou do destinatario; III - a "
    "data de emissao ou de saida.");

namespace {

using T = TTipoCampoXml;
using E = TfscTpEvento;

const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
// Ends in a blank because the caller appends the limit, as in "Máximo 20".
const QString kOcorrencias = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
// Contains accents, which is why the teAtorInteressadoNFe case turns RetirarAcentos off.
const QString kCondicaoUsoAtor = QStringLiteral(
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF "
    "deste evento a autorizar os transportadores subcontratados ou redespachados a terem acesso ao "
    "download da NF-e");

// One row ties an event type to its two texts, kept as UTF-8 bytes and to be read with fromUtf8.
struct Descricao
{
    E tipo;
    const char *desc;
    const char *impressa; // null: the same as desc
};

// The layout's description and the printed name of each event type.
const Descricao kDescricoes[] = {
    {E::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {E::teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {E::teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {E::teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {E::teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {E::teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {E::teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {E::teEPEC, "EPEC", "EPEC"},
    {E::teEPECNFe, "EPEC", "EPEC"},
    {E::teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {E::teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {E::teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {E::teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {E::teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {E::teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {E::teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {E::teCTeCancelado, "CT-e Cancelado", nullptr},
    {E::teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {E::teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {E::teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {E::tePedProrrog1, "Pedido de Prorrogacao", nullptr},
    {E::tePedProrrog2, "Pedido de Prorrogacao", nullptr},
    {E::teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {E::teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {E::teEventoFiscoPP1, "Evento Fisco", nullptr},
    {E::teEventoFiscoPP2, "Evento Fisco", nullptr},
    {E::teEventoFiscoCPP1, "Evento Fisco", nullptr},
    {E::teEventoFiscoCPP2, "Evento Fisco", nullptr},
    {E::teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {E::teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {E::teCTeAutorizado, "CT-e Autorizado", nullptr},
    {E::teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {E::teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
    {E::teCancSubst, "Cancelamento por substituicao", nullptr},
    {E::teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
    {E::teComprEntregaNFe, "Comprovante de Entrega da NF-e", nullptr},
    {E::teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {E::teAtorInteressadoNFe, "Ator interessado na NF-e", nullptr},
    {E::teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", nullptr},
    {E::teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {E::teConcFinanceira, "ECONF", nullptr},
    {E::teCancConcFinanceira, "Cancelamento Conciliacao Financeira", nullptr},
};

// Returns a pointer into the static table, so nothing has to be freed, or null for a type without
// a row; callers must handle null.
const Descricao *descricao(E tipo)
{
    for (const Descricao &d : kDescricoes) {
        if (d.tipo == tipo)
            return &d;
    }
    return nullptr;
}

// The recipient's four statements about a note. GerarInfEvento treats them apart because their
// author is not the issuer named in the access key.
bool manifestacao(E tipo)
{
    return tipo == E::teManifDestConfirmacao || tipo == E::teManifDestCiencia ||
           tipo == E::teManifDestDesconhecimento || tipo == E::teManifDestOperNaoRealizada;
}

// A zero date becomes an empty text, so the writer sees a missing value instead of a meaningless
// date. Otherwise the offset is that of the state with the numeric code codigoUF.
QString dataHora(platform::TDateTime dh, int codigoUF)
{
    return dh.isZero() ? QString() : DataHoraComFuso(dh, TFusoHorario::PorCodigoUF(codigoUF));
}

// The same rule for events that carry the state's letters instead of its code.
QString dataHoraUF(platform::TDateTime dh, const QString &uf)
{
    return dh.isZero() ? QString() : DataHoraComFuso(dh, TFusoHorario::PorUF(uf));
}

} // namespace

// A value that was set wins. Without one, the first two digits of the access key give the state: a
// key starting with "35" yields 35. The key is read as stored, so it has to begin with its digits;
// an empty or non-numeric start yields 0.
int TInfEvento::cOrgao() const
{
    if (m_cOrgao != 0)
        return m_cOrgao;
    bool ok = false;
    const int v = chNFe.left(2).toInt(&ok);
    return ok ? v : 0;
}

// Empty for a type without a row in the table, which GerarInfEvento takes as a reason to write no
// detEvento.
QString TInfEvento::DescEvento() const
{
    const Descricao *d = descricao(tpEvento);
    return d ? QString::fromUtf8(d->desc) : QString();
}

// An unmapped type gives an empty text, which leaves the event's Id six characters short and so
// triggers the length alert in GerarInfEvento.
QString TInfEvento::TipoEvento() const
{
    return tpEvento == E::teNaoMapeado ? QString() : TpEventoToStr(tpEvento);
}

// Meant for display, so it gives a text in every case: the printed name, else the layout's
// description, else "Não Definido".
QString TInfEvento::DescricaoTipoEvento(TfscTpEvento tipo)
{
    const Descricao *d = descricao(tipo);
    if (!d)
        return QStringLiteral("Não Definido");
    return QString::fromUtf8(d->impressa ? d->impressa : d->desc);
}

// The parent takes ownership of the node. A null child, standing for a field that was left out, is
// passed over, which lets callers nest GravaCampo here without a test.
void TEventoNFe::Anexa(xmlNode *pai, xmlNode *filho)
{
    if (filho)
        xmlAddChild(pai, filho);
}

// Returns true even when alerts were raised; ListaDeAlertas is emptied at the start, so it speaks
// of the latest run alone.
bool TEventoNFe::GerarXml()
{
    ListaDeAlertas.clear();
    xmlDoc *doc = Document();
    // Lets the same object be generated again. xmlFreeNode does not detach a node, so without the
    // unlink the document would keep a pointer to freed memory.
    if (xmlNode *antiga = xmlDocGetRootElement(doc)) {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }
    xmlNode *raiz = CriaElemento(QStringLiteral("envEvento"), kNameSpaceNFe);
    xmlDocSetRootElement(doc, raiz);
    // The temporary UTF-8 bytes live until the end of the statement, which is enough because
    // xmlSetProp copies the value.
    xmlSetProp(raiz, BAD_CAST "versao", BAD_CAST Versao.toUtf8().constData());
    Anexa(raiz, GravaCampo(T::tcInt64, QStringLiteral("#1"), QStringLiteral("idLote"), 1, 15, 1, idLote,
                           QStringLiteral("Numero do Lote")));
    for (TInfEventoCollectionItem &item : Evento) {
        // Each event declares the namespace itself: it is cut out and signed alone.
        xmlNode *evento = CriaElemento(QStringLiteral("evento"), kNameSpaceNFe);
        xmlSetProp(evento, BAD_CAST "versao", BAD_CAST Versao.toUtf8().constData());
        xmlAddChild(raiz, evento);
        xmlAddChild(evento, GerarInfEvento(item));
        // A signature with a URI marks an event already signed, for example one loaded by
        // LerXMLFromString; it is written again as a sibling after infEvento.
        if (!item.signature.URI.isEmpty())
            xmlAddChild(evento, GeraSignature(item.signature));
    }
    // Exceeding the limit raises an alert, but the events all stay in the XML. The "20" is written
    // by hand, so a change of kMaxEventosLote needs one here too.
    if (Evento.size() > size_t(kMaxEventosLote))
        AdicionaAlerta(QStringLiteral("#1"), QStringLiteral("evento"), kOcorrencias + QStringLiteral("20"));
    // Line breaks go from the whole text, so the request is a single line. This has to happen
    // before signing, because a later change inside a signed element would break its digest.
    XmlEnvio = Xml();
    XmlEnvio.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return true;
}

// Returns a detached node that the caller must attach. It also changes the item: the Id built here
// is stored in InfEvento, not merely written to the XML.
xmlNode *TEventoNFe::GerarInfEvento(TInfEventoCollectionItem &item)
{
    TInfEvento &ev = item.InfEvento;
    const QString chave = shared::ApenasNumeros(ev.chNFe);
    // The Id is "ID" (2), the event type (6), the access key (44) and the sequence number padded
    // to 2, in total 54 characters; sequence 3 becomes "03". A short key or an unmapped type
    // brings it below 54 and raises the alert.
    ev.id = QStringLiteral("ID") + ev.TipoEvento() + chave +
            QString::number(ev.nSeqEvento).rightJustified(2, QLatin1Char('0'));
    if (ev.id.size() < 54)
        AdicionaAlerta(QStringLiteral("HP07"), QStringLiteral("ID"), QStringLiteral("ID de Evento inválido"));
    xmlNode *inf = CriaElemento(QStringLiteral("infEvento"));
    xmlSetProp(inf, BAD_CAST "Id", BAD_CAST ev.id.toUtf8().constData());
    Anexa(inf, GravaCampo(T::tcInt, QStringLiteral("HP08"), QStringLiteral("cOrgao"), 1, 2, 1, ev.cOrgao()));
    Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("HP09"), QStringLiteral("tpAmb"), 1, 1, 1,
                          TipoAmbienteToStr(ev.tpAmb)));
    QString documento = shared::ApenasNumeros(ev.CNPJ);
    // Without a document of its own the event is taken to come from the issuer, whose number is
    // part of the access key.
    if (documento.isEmpty())
        documento = ExtraiCNPJCPFChave(chave);
    const int serie = ExtraiSerieChave(chave);
    // For a series from 910 to 969, 14 digits are taken as a CPF padded on the left:
    // "00012345678909" becomes "12345678909". Manifestations are exempt, because the series
    // belongs to the issuer and says nothing about the recipient who signs.
    if (documento.size() == 14 && serie >= 910 && serie <= 969 && !manifestacao(ev.tpEvento))
        documento = documento.right(11);
    // The length alone chooses the element. Whatever does not have 14 digits, an empty document
    // included, goes out as CPF and is judged by CPFValido.
    if (documento.size() == 14) {
        Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("HP10"), QStringLiteral("CNPJ"), 14, 14, 1, documento,
                              QStringLiteral("CNPJ(MF)")));
        if (!CNPJValido(documento))
            AdicionaAlerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), kAlertaConteudoInvalido,
                           QStringLiteral("CNPJ(MF)"));
    } else {
        Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("HP11"), QStringLiteral("CPF"), 11, 11, 1, documento,
                              QStringLiteral("CPF")));
        if (!CPFValido(documento))
            AdicionaAlerta(QStringLiteral("HP11"), QStringLiteral("CPF"), kAlertaConteudoInvalido,
                           QStringLiteral("CPF"));
    }
    Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("HP12"), QStringLiteral("chNFe"), 44, 44, 1, chave));
    if (!ChaveAcessoValida(chave))
        AdicionaAlerta(QStringLiteral("HP12"), QStringLiteral("chNFe"),
                       QStringLiteral("Chave de NFe inválida"));
    // The offset follows cOrgao(), so a value set there explicitly also decides the time zone, in
    // place of the state in the key.
    Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("HP13"), QStringLiteral("dhEvento"), 1, 50, 1,
                          dataHora(ev.dhEvento, ev.cOrgao())));
    Anexa(inf,
          GravaCampo(T::tcStr, QStringLiteral("HP14"), QStringLiteral("tpEvento"), 6, 6, 1, ev.TipoEvento()));
    Anexa(inf,
          GravaCampo(T::tcInt, QStringLiteral("HP15"), QStringLiteral("nSeqEvento"), 1, 2, 1, ev.nSeqEvento));
    Anexa(inf, GravaCampo(T::tcStr, QStringLiteral("HP16"), QStringLiteral("verEvento"), 1, 4, 1, Versao));
    if (!ev.DescEvento().isEmpty() || ev.tpEvento == E::teCCe) {
        xmlNode *det = CriaElemento(QStringLiteral("detEvento"));
        xmlSetProp(det, BAD_CAST "versao", BAD_CAST Versao.toUtf8().constData());
        GerarDetEvento(det, ev);
        // The element is built apart and attached only if it received fields. A type such as
        // teEncerramento has a description but no case in GerarDetEvento, so its element stays
        // empty; nothing owns it yet, hence the explicit free.
        if (det->children)
            xmlAddChild(inf, det);
        else
            xmlFreeNode(det);
    }
    return inf;
}

// Writes the fields of one event type into det, which the caller owns. The calls within a case
// stand in the order of the XML, so moving one moves its element. A new type needs a case here and
// a row in kDescricoes, as GerarInfEvento skips detEvento for a type without a description.
void TEventoNFe::GerarDetEvento(xmlNode *det, const TInfEvento &ev)
{
    const TDetEvento &d = ev.detEvento;
    const E tipo = ev.tpEvento;
    // Shortens a GravaCampo call that appends to det. min and max bound the length of the content;
    // oc is 1 for a required field and 0 for one that may be left out.
    const auto campo = [&](T t, const char *id, const char *tag, int min, int max, int oc, const QVariant &v,
                           const QString &desc = {}) {
        Anexa(det, GravaCampo(t, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, oc, v, desc));
    };
    const auto moeda = [](platform::Currency c) { return QVariant::fromValue(c); };
    // The id is a parameter because the conciliation events number this field "P19" and the others
    // "HP19".
    const auto descricaoEvento = [&](const char *id) {
        campo(T::tcStr, id, "descEvento", 4, 60, 1, ev.DescEvento());
    };
    // The author block shared by several events, with tpAutor fixed at "1". The events of a failed
    // delivery do not use it: they carry cOrgaoAutor and verAplic without tpAutor.
    const auto autor = [&] {
        campo(T::tcInt, "HP19", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
        campo(T::tcStr, "HP20", "tpAutor", 1, 1, 1, QStringLiteral("1"));
        campo(T::tcStr, "HP21", "verAplic", 1, 20, 1, d.verAplic);
    };
    switch (tipo) {
    case E::teCCe:
        descricaoEvento("HP19");
        campo(T::tcStr, "HP20", "xCorrecao", 15, 1000, 1, d.xCorrecao);
        campo(T::tcStr, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso());
        return;
    case E::teCancelamento:
        descricaoEvento("HP19");
        campo(T::tcStr, "HP20", "nProt", 15, 15, 1, d.nProt);
        campo(T::tcStr, "HP21", "xJust", 15, 255, 1, d.xJust);
        return;
    case E::teManifDestConfirmacao:
    case E::teManifDestCiencia:
    case E::teManifDestDesconhecimento:
        descricaoEvento("HP19");
        return;
    case E::teManifDestOperNaoRealizada:
        descricaoEvento("HP19");
        campo(T::tcStr, "HP20", "xJust", 15, 255, 1, d.xJust);
        return;
    case E::teEPECNFe: {
        descricaoEvento("HP19");
        autor();
        campo(T::tcStr, "HP22", "dhEmi", 1, 50, 1, dataHora(d.dhEmi, d.cOrgaoAutor));
        campo(T::tcStr, "HP23", "tpNF", 1, 1, 1, TipoNFeToStr(d.tpNF));
        campo(T::tcStr, "HP24", "IE", 2, 14, 1, d.IE);
        // The model stands after state (2), year and month (4) and CNPJ (14), so at offset 20 of
        // the key. Model 55 takes the longer layout below, other models the shorter one.
        const bool nfe = shared::ApenasNumeros(ev.chNFe).mid(20, 2) == QLatin1String("55");
        const auto identificacao = [&](xmlNode *dest) {
            // A foreign id, or the state "EX" even without an id, selects idEstrangeiro. Otherwise
            // 14 digits mean CNPJ and other lengths CPF, with the matching check.
            if (!d.dest.idEstrangeiro.isEmpty() || d.dest.UF == QLatin1String("EX")) {
                Anexa(dest, GravaCampo(T::tcStr, QStringLiteral("HP30"), QStringLiteral("idEstrangeiro"), 5,
                                       20, 1, d.dest.idEstrangeiro));
                return;
            }
            const QString doc = shared::ApenasNumeros(d.dest.CNPJCPF);
            const bool cnpj = doc.size() == 14;
            Anexa(dest, GravaCampo(T::tcStr, cnpj ? QStringLiteral("HP28") : QStringLiteral("HP29"),
                                   cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), cnpj ? 14 : 11,
                                   cnpj ? 14 : 11, 1, doc));
            if (cnpj ? !CNPJValido(doc) : !CPFValido(doc))
                AdicionaAlerta(cnpj ? QStringLiteral("HP28") : QStringLiteral("HP29"),
                               cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), kAlertaConteudoInvalido,
                               cnpj ? QStringLiteral("CNPJ(MF)") : QStringLiteral("CPF"));
        };
        // For model 55 the recipient is written in any case, and the totals, vST among them, go
        // inside dest.
        if (nfe) {
            xmlNode *dest = CriaElemento(QStringLiteral("dest"));
            xmlAddChild(det, dest);
            Anexa(dest,
                  GravaCampo(T::tcStr, QStringLiteral("HP27"), QStringLiteral("UF"), 2, 2, 1, d.dest.UF));
            identificacao(dest);
            Anexa(dest,
                  GravaCampo(T::tcStr, QStringLiteral("HP31"), QStringLiteral("IE"), 2, 14, 0, d.dest.IE));
            Anexa(dest, GravaCampo(T::tcDe2, QStringLiteral("HP32"), QStringLiteral("vNF"), 1, 15, 1,
                                   moeda(d.vNF), QStringLiteral("Valor Total do DF-e")));
            Anexa(dest, GravaCampo(T::tcDe2, QStringLiteral("HP33"), QStringLiteral("vICMS"), 1, 15, 1,
                                   moeda(d.vICMS), QStringLiteral("Valor do ICMS")));
            Anexa(dest, GravaCampo(T::tcDe2, QStringLiteral("HP34"), QStringLiteral("vST"), 1, 15, 1,
                                   moeda(d.vST), QStringLiteral("Valor TOTAL Icms substituição Tributária")));
            return;
        }
        // For other models the recipient is optional: it needs a state and some identification, or
        // dest is left out entirely. The totals then stand directly in detEvento, without IE and
        // vST.
        if (!d.dest.UF.isEmpty() && (!d.dest.CNPJCPF.isEmpty() || !d.dest.idEstrangeiro.isEmpty())) {
            xmlNode *dest = CriaElemento(QStringLiteral("dest"));
            xmlAddChild(det, dest);
            Anexa(dest,
                  GravaCampo(T::tcStr, QStringLiteral("HP27"), QStringLiteral("UF"), 2, 2, 1, d.dest.UF));
            identificacao(dest);
        }
        campo(T::tcDe2, "HP32", "vNF", 1, 15, 1, moeda(d.vNF), QStringLiteral("Valor Total do DF-e"));
        campo(T::tcDe2, "HP33", "vICMS", 1, 15, 1, moeda(d.vICMS), QStringLiteral("Valor do ICMS"));
        return;
    }
    case E::tePedProrrog1:
    case E::tePedProrrog2: {
        descricaoEvento("HP19");
        campo(T::tcStr, "HP20", "nProt", 15, 15, 1, d.nProt);
        // One element per item of the order, with the item's number as an attribute and its
        // quantity written as a two-decimal value.
        for (const TitemPedidoCollectionItem &item : d.itemPedido) {
            xmlNode *el = CriaElemento(QStringLiteral("itemPedido"));
            xmlSetProp(el, BAD_CAST "numItem", BAD_CAST QByteArray::number(item.numItem).constData());
            Anexa(el, GravaCampo(T::tcDe2, QStringLiteral("HP22"), QStringLiteral("qtdeItem"), 1, 15, 1,
                                 moeda(item.qtdeItem)));
            xmlAddChild(det, el);
        }
        // The items beyond 990 are still written; the excess is merely reported.
        if (d.itemPedido.size() > 990)
            AdicionaAlerta(QStringLiteral("#1"), QStringLiteral("itemPedido"),
                           kOcorrencias + QStringLiteral("990"));
        return;
    }
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2:
        descricaoEvento("HP19");
        // Refers to an earlier request by its Id, hence the fixed 54 characters: the same length
        // that GerarInfEvento builds.
        campo(T::tcStr, "HP20", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado);
        campo(T::tcStr, "HP21", "nProt", 15, 15, 1, d.nProt);
        return;
    case E::teCancSubst:
        descricaoEvento("HP19");
        autor();
        campo(T::tcStr, "HP22", "nProt", 15, 15, 1, d.nProt);
        campo(T::tcStr, "HP23", "xJust", 15, 255, 1, d.xJust);
        campo(T::tcStr, "HP24", "chNFeRef", 44, 44, 1, d.chNFeRef, QStringLiteral("Chave do DFe"));
        // An invalid referenced key raises an alert of its own, and the field stays in the XML.
        if (!ChaveAcessoValida(shared::ApenasNumeros(d.chNFeRef)))
            AdicionaAlerta(QStringLiteral("HP31"), QStringLiteral("chNFeRef"),
                           QStringLiteral("Chave de NFe Refenciada inválida"));
        return;
    case E::teComprEntregaNFe: {
        descricaoEvento("HP19");
        autor();
        // Exactly 25 characters: date (10), "T" (1), time (8) and offset (6). A zero date arrives
        // empty and does not meet that length.
        campo(T::tcStr, "HP22", "dhEntrega", 25, 25, 1, dataHora(d.dhEntrega, d.cOrgaoAutor),
              QStringLiteral("Data de emissão"));
        campo(T::tcStr, "HP23", "nDoc", 2, 20, 1, d.nDoc);
        campo(T::tcStr, "HP24", "xNome", 2, 60, 1, d.xNome);
        // With six decimals the longest latitude, "-90.000000", takes 10 characters and the
        // longest longitude, "-180.000000", takes 11.
        campo(T::tcDe6, "HP25", "latGPS", 1, 10, 0, d.latGPS);
        campo(T::tcDe6, "HP26", "longGPS", 1, 11, 0, d.longGPS);
        campo(T::tcStr, "HP27", "hashComprovante", 28, 28, 1, d.hashComprovante);
        campo(T::tcStr, "HP28", "dhHashComprovante", 25, 25, 1, dataHora(d.dhHashComprovante, d.cOrgaoAutor));
        return;
    }
    case E::teCancComprEntregaNFe:
        descricaoEvento("HP19");
        autor();
        campo(T::tcStr, "HP22", "nProtEvento", 15, 15, 1, d.nProtEvento);
        return;
    case E::teAtorInteressadoNFe: {
        // Set before the fields are written, so that the accented condition text further down
        // keeps its accents.
        Opcoes().RetirarAcentos = false;
        descricaoEvento("HP19");
        autor();
        for (const TautXMLCollectionItem &a : d.autXML) {
            xmlNode *el = CriaElemento(QStringLiteral("autXML"));
            Anexa(el, GravaCNPJCPF(QStringLiteral("HP24"), QStringLiteral("HP25"), a.CNPJCPF));
            xmlAddChild(det, el);
        }
        // The layout takes a single autXML; further entries are written but raise the alert.
        if (d.autXML.size() > 1)
            AdicionaAlerta(QStringLiteral("#1"), QStringLiteral("autXML"),
                           kOcorrencias + QStringLiteral("1"));
        campo(T::tcStr, "HP27", "tpAutorizacao", 1, 1, 1, AutorizacaoToStr(d.tpAutorizacao));
        // The condition of use accompanies a permission alone; with another tpAutorizacao the
        // field does not appear.
        if (d.tpAutorizacao == TAutorizacao::taPermite)
            campo(T::tcStr, "HP28", "xCondUso", 1, 255, 1, kCondicaoUsoAtor);
        return;
    }
    case E::teInsucessoEntregaNFe:
        descricaoEvento("HP19");
        campo(T::tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
        campo(T::tcStr, "P21", "verAplic", 1, 20, 1, d.verAplic);
        // This event's own dates take their offset from the letters in UF, not from cOrgaoAutor as
        // in the delivery receipt, so UF has to be filled along with them.
        campo(T::tcStr, "P30", "dhTentativaEntrega", 1, 50, 1, dataHoraUF(d.dhTentativaEntrega, d.UF));
        // Attempt 7 goes out as "007"; zero means not informed and leaves the optional field
        // empty.
        campo(T::tcStr, "P31", "nTentativa", 3, 3, 0,
              d.nTentativa == 0 ? QString()
                                : QString::number(d.nTentativa).rightJustified(3, QLatin1Char('0')));
        campo(T::tcStr, "P32", "tpMotivo", 1, 1, 1, TpMotivoToStr(d.tpMotivo));
        // The free justification counts for the reason "other" alone; with another reason a filled
        // xJustMotivo is ignored.
        if (d.tpMotivo == TtpMotivo::tmOutro)
            campo(T::tcStr, "P33", "xJustMotivo", 25, 250, 0, d.xJustMotivo);
        campo(T::tcDe6, "P34", "latGPS", 1, 10, 0, d.latGPS);
        campo(T::tcDe6, "P35", "longGPS", 1, 11, 0, d.longGPS);
        // The hash is the Base64 text of a SHA-1 digest: 28 characters.
        campo(T::tcStr, "P36", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega);
        campo(T::tcStr, "P37", "dhHashTentativaEntrega", 25, 25, 0,
              dataHoraUF(d.dhHashTentativaEntrega, d.UF));
        return;
    case E::teCancInsucessoEntregaNFe:
        descricaoEvento("HP19");
        campo(T::tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
        campo(T::tcStr, "P21", "verAplic", 1, 20, 1, d.verAplic);
        campo(T::tcStr, "HP23", "nProtEvento", 15, 15, 1, d.nProtEvento);
        return;
    case E::teConcFinanceira:
        descricaoEvento("P19");
        campo(T::tcStr, "P20", "verAplic", 1, 20, 1, d.verAplic);
        for (const TdetPagCollectionItem &p : d.detPag) {
            xmlNode *el = CriaElemento(QStringLiteral("dePag"));
            xmlAddChild(det, el);
            // The counterpart of campo for one payment: it appends to this payment's element
            // instead of det.
            const auto pag = [&](T t, const char *id, const char *tag, int min, int max, int oc,
                                 const QVariant &v, const char *desc) {
                Anexa(el, GravaCampo(t, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, oc, v,
                                     QString::fromUtf8(desc)));
            };
            // ipNenhum stands for "not informed" and becomes an empty text, so the optional field
            // can be left out.
            pag(T::tcStr, "P22", "indPag", 1, 1, 0,
                p.indPag == TfscIndicadorPagamento::ipNenhum ? QString() : IndicadorPagamentoToStr(p.indPag),
                "Indicador da forma de pagamento");
            pag(T::tcStr, "P23", "tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), "Forma de Pagamento");
            pag(T::tcStr, "P24", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento");
            pag(T::tcDe2, "P25", "vPag", 1, 15, 1, moeda(p.vPag), "Valor do Pagamento");
            pag(T::tcStr, "P26", "dPag", 10, 10, 1,
                p.dPag.isZero() ? QString() : p.dPag.toDateTime().toString(QStringLiteral("yyyy-MM-dd")),
                "Data de pagamento do Documento de Arrecadação");
            // CNPJPag and UFPag go together: one filled is enough to write both as required
            // fields, so a missing half shows up as an empty required field. With both empty the
            // pair is omitted. The receiver's pair below follows the same rule.
            if (!p.CNPJPag.isEmpty() || !p.UFPag.isEmpty()) {
                pag(T::tcStr, "P28", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ Transacional do Pagamento");
                pag(T::tcStr, "P29", "UFPag", 2, 2, 1, p.UFPag,
                    "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido");
            }
            pag(T::tcStr, "P30", "CNPJIF", 14, 14, 0, p.CNPJIF,
                "CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente.");
            pag(T::tcStr, "P31", "tBand", 2, 2, 0, BandeiraCartaoToStr(p.tBand),
                "Bandeira da Operadora de Cartão");
            pag(T::tcStr, "P32", "cAut", 1, 128, 0, p.cAut, "Número da Autorização");
            if (!p.CNPJReceb.isEmpty() || !p.UFReceb.isEmpty()) {
                pag(T::tcStr, "P28", "CNPJReceb", 14, 14, 1, p.CNPJReceb,
                    "CNPJ do beneficiário do pagamento");
                pag(T::tcStr, "P29", "UFReceb", 2, 2, 1, p.UFReceb,
                    "UF do CNPJ do estabelecimento beneficiário do pagamento.");
            }
        }
        // Counts payments, not their fields; those past 100 stay in the XML.
        if (d.detPag.size() > 100)
            AdicionaAlerta(QStringLiteral("#1"), QStringLiteral("dePag"),
                           kOcorrencias + QStringLiteral("100"));
        return;
    case E::teCancConcFinanceira:
        descricaoEvento("P19");
        campo(T::tcStr, "P22", "verAplic", 1, 20, 1, d.verAplic);
        campo(T::tcStr, "P23", "nProtEvento", 15, 15, 1, d.nProtEvento);
        return;
    // Types without a layout here leave det empty, and GerarInfEvento then discards it.
    default:
        return;
    }
}

// Throws when the file cannot be opened; content that opens but does not parse is reported by the
// return value of LerXMLFromString.
bool TEventoNFe::LerXML(const QString &caminhoArquivo)
{
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EventoException(QStringLiteral("Arquivo não encontrado ou sem acesso: ") + caminhoArquivo);
    return LerXMLFromString(QString::fromUtf8(f.readAll()));
}

// Appends to the batch without clearing it, so several files can be loaded one after another. The
// item is added even when LerXml reports failure: a caller that gets false still has a new entry
// in Evento.
bool TEventoNFe::LerXMLFromString(const QString &xml)
{
    TRetEventoNFe ret;
    ret.XmlRetorno = xml;
    const bool ok = ret.LerXml();
    TInfEventoCollectionItem &item = New();
    item.XML = xml;
    item.InfEvento = ret.InfEvento;
    // Stores the resolved value. If the answer had no cOrgao, the state taken from its key becomes
    // an explicit one, and a later change of chNFe no longer alters it.
    item.InfEvento.setcOrgao(ret.InfEvento.cOrgao());
    item.signature.Assign(ret.signature);
    // Keeps the result of the first answer alone, as one item stands for one event.
    if (!ret.retEvento.empty())
        item.RetInfEvento = ret.retEvento.front();
    return ok;
}

// Corrections, cancellations and manifestations are named after the batch number, the other types
// after the access key of the batch's first event. With idLote 12 a correction gives "12-cce.xml".
// For an empty batch the key is empty and the name starts with the hyphen.
QString TEventoNFe::ObterNomeArquivo(TfscTpEvento tipo) const
{
    const QString lote = QString::number(idLote);
    const QString chave = Evento.empty() ? QString() : Evento.front().InfEvento.chNFe;
    switch (tipo) {
    case E::teCCe:
        return lote + QStringLiteral("-cce.xml");
    case E::teCancelamento:
    case E::teCancSubst:
        return lote + QStringLiteral("-can-eve.xml");
    case E::teManifDestConfirmacao:
    case E::teManifDestCiencia:
    case E::teManifDestDesconhecimento:
    case E::teManifDestOperNaoRealizada:
        return lote + QStringLiteral("-man-des.xml");
    case E::teEPECNFe:
        return chave + QStringLiteral("-ped-epec.xml");
    case E::tePedProrrog1:
    case E::tePedProrrog2:
        return chave + QStringLiteral("-ped-prorr.xml");
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2:
        return chave + QStringLiteral("-can-prorr.xml");
    case E::teComprEntregaNFe:
        return chave + QStringLiteral("-comp-entr.xml");
    case E::teCancComprEntregaNFe:
        return chave + QStringLiteral("-can-entr.xml");
    case E::teAtorInteressadoNFe:
        return chave + QStringLiteral("-ator-inter.xml");
    default:
        // A type without a case throws instead of getting a general name, so a new event type
        // whose file is to be saved needs its suffix here.
        throw EventoException(QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
    }
}

} // namespace tavil::fiscal
