/*
 * Turns the XML of a CT-e event, of the authority's answer or of both together into the structures
 * of TRetEventoCTe. LerXml parses the text once, finds the event and the answer by element name,
 * and fills Evento from the first and retEvento from the second. The event goes through leEvento,
 * which copies the common fields and the signature and passes detEvento to leDetalhe. Field
 * lookups search at any depth, so direct-child lookups are used where a name can occur at more
 * than one level. Results are appended to the lists, so a second LerXml on the same object adds to
 * the first.
 */
#include "fiscal/cte/eventos/ret_evento_cte.h"

#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_node_reader.h"
#include "fiscal/webservices/retornos_nfe.h"
#include "platform/xml/xml_fragmento.h"

namespace tavil::fiscal::cte {

namespace {

// The first element of that local name (case ignored) inside `raiz` (raiz itself excluded).
xmlNode *dentro(xmlNode *raiz, const char *nome)
{
    if (!raiz)
        return nullptr;
    const QString alvo = QString::fromLatin1(nome);
    // The search starts from each child instead of from raiz, which keeps raiz from being found as
    // its own content.
    for (xmlNode *c = raiz->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (xmlNode *n = primeiroElemento(
                c, [&alvo](xmlNode *e) { return nomeLocal(e).compare(alvo, Qt::CaseInsensitive) == 0; }))
            return n;
    }
    return nullptr;
}

// The root itself or the first element of that name inside it.
xmlNode *elementoOuRaiz(xmlNode *raiz, const char *nome)
{
    if (raiz && nomeLocal(raiz) == QLatin1String(nome))
        return raiz;
    return dentro(raiz, nome);
}

// Direct children only, compared with case, in document order; a null parent gives an empty list.
std::vector<xmlNode *> filhos(xmlNode *pai, const char *nome)
{
    std::vector<xmlNode *> r;
    for (xmlNode *c = pai ? pai->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && nomeLocal(c) == QLatin1String(nome))
            r.push_back(c);
    }
    return r;
}

// Typed view of the fields below one node. It owns nothing, so it must not outlive the parsed
// document. Names are looked up at any depth and the first match wins.
struct Campos
{
    xmlNode *no;
    QString str(const char *nome) const { return textoNo(dentro(no, nome)).trimmed(); }
    int inteiro(const char *nome) const { return str(nome).toInt(); }
    platform::TDateTime data(const char *nome) const { return LeDataHoraRetorno(str(nome)); }
    platform::Currency moeda(const char *nome) const
    {
        // The result of tryParse is not looked at: a refused text raises nothing and v is returned
        // as it stands.
        platform::Currency v;
        platform::Currency::tryParse(str(nome), &v);
        return v;
    }
    double decimal(const char *nome) const { return str(nome).toDouble(); }
    QString cnpjCpf() const
    {
        // CNPJ wins when both are present; CPF is read when CNPJ is empty.
        const QString cnpj = str("CNPJ");
        return cnpj.isEmpty() ? str("CPF") : cnpj;
    }
    TfscTipoAmbiente ambiente() const
    {
        bool ok = false;
        const QString v = str("tpAmb");
        // An empty tpAmb counts as homologation, the same default as TRetEventoCTe::tpAmb.
        return v.isEmpty() ? TfscTipoAmbiente::taHomologacao : StrToTipoAmbiente(ok, v);
    }
    TfscTpEvento evento() const
    {
        bool ok = false;
        return StrToTpEventoCTe(ok, str("tpEvento"));
    }
};

// Reads the details without looking at the event type: the fields of the various types are tried
// in turn, and the ones that do not apply come out blank or zero.
void leDetalhe(xmlNode *det, TDetEvento &d)
{
    const Campos c{det};
    bool ok = false;
    d.descEvento = c.str("descEvento");
    d.nProt = c.str("nProt");
    d.xJust = c.str("xJust");
    d.vICMS = c.moeda("vICMS");
    d.vICMSST = c.moeda("vICMSST");
    d.vTPrest = c.moeda("vTPrest");
    d.vCarga = c.moeda("vCarga");
    // toma, modal and tpMotivo are converted just when they have text, so an absent one keeps the
    // value d already had instead of the conversion of an empty string.
    if (!c.str("toma").isEmpty())
        d.toma = StrToTomador(ok, c.str("toma"));
    // This lookup goes through the groups as well, so in a GTV event UF, CNPJCPF, IE and xNome may
    // come from inside an infGTV.
    d.UF = c.str("UF");
    d.CNPJCPF = c.cnpjCpf();
    d.IE = c.str("IE");
    if (!c.str("modal").isEmpty())
        d.modal = StrToModal(ok, c.str("modal"));
    d.UFIni = c.str("UFIni");
    d.UFFim = c.str("UFFim");
    d.xOBS = c.str("xObs");
    d.dhEntrega = c.data("dhEntrega");
    d.nDoc = c.str("nDoc");
    d.xNome = c.str("xNome");
    d.latitude = c.decimal("latitude");
    d.longitude = c.decimal("longitude");
    d.hashEntrega = c.str("hashEntrega");
    d.dhHashEntrega = c.data("dhHashEntrega");
    d.nProtCE = c.str("nProtCE");
    d.dhTentativaEntrega = c.data("dhTentativaEntrega");
    d.nTentativa = c.inteiro("nTentativa");
    if (!c.str("tpMotivo").isEmpty())
        d.tpMotivo = StrToTpMotivoCTe(ok, c.str("tpMotivo"));
    d.xJustMotivo = c.str("xJustMotivo");
    d.hashTentativaEntrega = c.str("hashTentativaEntrega");
    d.dhHashTentativaEntrega = c.data("dhHashTentativaEntrega");
    d.nProtIE = c.str("nProtIE");
    // The detail groups sit one level under detEvento.
    for (xmlNode *grupo = det->children; grupo; grupo = grupo->next) {
        if (grupo->type != XML_ELEMENT_NODE)
            continue;
        // The group's own name is not checked: the three lists are collected from whichever child
        // of detEvento holds them.
        for (xmlNode *n : filhos(grupo, "infCorrecao")) {
            const Campos i{n};
            d.infCorrecao.push_back({i.str("grupoAlterado"), i.str("campoAlterado"), i.str("valorAlterado"),
                                     i.inteiro("nroItemAlterado")});
        }
        for (xmlNode *n : filhos(grupo, "infGTV")) {
            const Campos i{n};
            TInfGTVCollectionItem g;
            g.nDoc = i.str("nDoc");
            g.id = i.str("id");
            g.serie = i.str("serie");
            g.subserie = i.str("subserie");
            // dEmi holds a date without a time, while the parser is used here for date-times;
            // "2024-03-05" is passed on as "2024-03-05T00:00:00".
            g.dEmi = LeDataHoraRetorno(i.str("dEmi") + QStringLiteral("T00:00:00"));
            g.nDV = i.inteiro("nDV");
            g.qCarga = i.moeda("qCarga");
            // Taken from direct children because rem and dest below the same node have a UF too: a
            // deep search could return the sender's when the GTV has none of its own.
            g.placa = textoNo(filhoPorNome(n, "placa")).trimmed();
            g.UF = textoNo(filhoPorNome(n, "UF")).trimmed();
            g.RNTRC = textoNo(filhoPorNome(n, "RNTRC")).trimmed();
            for (xmlNode *e : filhos(n, "infEspecie")) {
                const Campos s{e};
                g.infEspecie.push_back({StrToEspecie(ok, s.str("tpEspecie")), s.moeda("vEspecie")});
            }
            // A missing party leaves alvo at its defaults. The braces fill by position, so their
            // order must match the fields of TInfRemDest: CNPJCPF, IE, UF, xNome.
            const auto parte = [](xmlNode *p, TInfRemDest &alvo) {
                if (!p)
                    return;
                const Campos s{p};
                alvo = {s.cnpjCpf(), s.str("IE"), s.str("UF"), s.str("xNome")};
            };
            parte(filhoPorNome(n, "rem"), g.rem);
            parte(filhoPorNome(n, "dest"), g.dest);
            d.infGTV.push_back(std::move(g));
        }
        for (xmlNode *n : filhos(grupo, "infEntrega"))
            d.infEntrega.push_back({Campos{n}.str("chNFe")});
    }
}

// Fills the item from the event element. Signature is a sibling of infEvento, not inside it, and
// is read even when infEvento is absent.
void leEvento(xmlNode *evento, TInfEventoCollectionItem &item)
{
    if (xmlNode *inf = filhoPorNome(evento, "infEvento")) {
        TInfEvento &ev = item.InfEvento;
        const Campos c{inf};
        ev.Id = atributo(inf, "Id");
        ev.setcOrgao(c.inteiro("cOrgao"));
        ev.tpAmb = c.ambiente();
        ev.CNPJ = c.cnpjCpf();
        ev.chCTe = c.str("chCTe");
        ev.dhEvento = c.data("dhEvento");
        ev.tpEvento = c.evento();
        ev.nSeqEvento = c.inteiro("nSeqEvento");
        if (xmlNode *det = filhoPorNome(inf, "detEvento")) {
            ev.versaoEvento = atributo(det, "versaoEvento");
            leDetalhe(det, ev.detEvento);
        }
    }
    if (xmlNode *sig = filhoPorNome(evento, "Signature"))
        LeSignatureNo(sig, item.signature);
}

} // namespace

bool TRetEventoCTe::LerXml()
{
    if (XML.trimmed().isEmpty())
        return false;
    // doc owns the tree that the node pointers below refer to, so it has to live until the end of
    // the method.
    const XmlDocPtr doc = LeXmlSeguro(XML);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        return false;
    bool lido = false;
    xmlNode *evento = elementoOuRaiz(raiz, "eventoCTe");
    // The plain name "evento" is a second choice, and it is not tried when the root is
    // retEventoCTe: that text is an answer, and an inner element of that name must not be taken
    // for the event.
    if (!evento && nomeLocal(raiz) != QLatin1String("retEventoCTe"))
        evento = elementoOuRaiz(raiz, "evento");
    if (evento) {
        leEvento(evento, Evento);
        lido = true;
    }
    // The first of three names found gives the answer element, with retEnvEvento ahead of the two
    // narrower ones.
    xmlNode *resposta = elementoOuRaiz(raiz, "retEnvEvento");
    if (!resposta)
        resposta = elementoOuRaiz(raiz, "retEventoCTe");
    if (!resposta)
        resposta = elementoOuRaiz(raiz, "retEvento");
    // Without an answer the result depends on the event alone: true for a lone eventoCTe, false
    // when neither was found.
    if (!resposta)
        return lido;
    versao = atributo(resposta, "versao");
    const std::vector<xmlNode *> infos = filhos(resposta, "infEvento");
    for (xmlNode *inf : infos) {
        const Campos c{inf};
        TInfEventoCollectionItem item;
        TRetInfEvento &r = item.RetInfEvento;
        r.XML = platform::XmlDoElemento(inf);
        r.Id = atributo(inf, "Id");
        r.tpAmb = c.ambiente();
        r.verAplic = c.str("verAplic");
        r.cOrgao = c.inteiro("cOrgao");
        r.cStat = c.inteiro("cStat");
        r.xMotivo = c.str("xMotivo");
        r.chCTe = c.str("chCTe");
        r.tpEvento = c.evento();
        r.xEvento = c.str("xEvento");
        r.nSeqEvento = c.inteiro("nSeqEvento");
        r.dhRegEvento = c.data("dhRegEvento");
        r.nProt = c.str("nProt");
        // The object's own tpAmb, cStat and xMotivo follow the last infEvento: two with cStat 135
        // and 573 leave 573 here, while retEvento keeps both.
        tpAmb = r.tpAmb;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
        retEvento.push_back(std::move(item));
    }
    // An answer without infEvento still gets one blank entry, so a non-empty retEvento means that
    // an answer element was found.
    if (infos.empty())
        retEvento.emplace_back();
    return true;
}

} // namespace tavil::fiscal::cte
