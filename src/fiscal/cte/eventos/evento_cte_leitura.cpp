// Reading CT-e events from text: an event XML (eventoCTe or procEventoCTe) and the INI description of
// one or more events with their details.

#include <QFile>

#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/eventos/ret_evento_cte.h"
#include "fiscal/cte/ini/cte_ini.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/nfe/ini/nfe_ini.h"
#include "fiscal/nfe/ini/nfe_ini_texto.h"
#include "platform/core/convert_error.h"

namespace tavil::fiscal::cte {

namespace {

// The values of one INI text with the event reader's defaults and forms.
class LeitorIni : public TLeitorIniTexto
{
public:
    using TLeitorIniTexto::TLeitorIniTexto;

    // "dd/mm/yyyy" or "yyyy-mm-dd", with or without a time (an offset is dropped); "0" or empty is the
    // empty date. Anything else stops the reading naming the section and the key.
    platform::TDateTime data(const QString &secao, const char *chave) const
    {
        const QString v = str(secao, chave);
        platform::TDateTime data;
        // The date parser says only whether it accepted the text, so the raw value is kept in v to
        // be quoted in the message.
        if (IniDataCTe(v, data))
            return data;
        throw EventoCTeException(QStringLiteral("Data inválida na seção [%1], chave %2: \"%3\"")
                                     .arg(secao, QLatin1String(chave), v));
    }
};

// Width 3 goes together with the IniContadorMaximo(3) bound of the loops that call this; a section
// family with another width needs both changed, as lerEntregas does with 4.
QString n3(int i)
{
    return IniContador(i, 3);
}

// Replaces the delivery list with the chNFe of the numbered infEntrega sections. Reading stops at
// the first number where fim() reports the end, so sections after a gap in the numbering are not
// reached. The names carry no event number: two delivery events of one text read the same
// sections.
void lerEntregas(const LeitorIni &ini, TDetEvento &d)
{
    d.infEntrega.clear();
    for (int k = 1; k <= IniContadorMaximo(4); ++k) {
        const QString s = QStringLiteral("infEntrega") + IniContador(k, 4);
        if (ini.fim(s, "chNFe"))
            break;
        d.infEntrega.push_back({ini.str(s, "chNFe")});
    }
}

// Copies the four fields of a sender or recipient section. It makes no check of its own; lerGTV
// tests CNPJCPF before calling.
void lerRemDest(const LeitorIni &ini, const QString &s, TInfRemDest &r)
{
    r.CNPJCPF = ini.str(s, "CNPJCPF");
    r.IE = ini.str(s, "IE");
    r.UF = ini.str(s, "UF");
    r.xNome = ini.str(s, "xNome");
}

// Rebuilds the GTV list from four section families tied together by the counter g: infGTV,
// infEspecie, rem and dest. These names carry no event number either.
void lerGTV(const LeitorIni &ini, TDetEvento &d)
{
    d.infGTV.clear();
    for (int g = 1; g <= IniContadorMaximo(3); ++g) {
        const QString s = QStringLiteral("infGTV") + n3(g);
        if (ini.fim(s, "nDoc"))
            break;
        // The item joins the list before its fields are read, so a date that raises leaves it
        // there partly filled. The reference stays valid because nothing else is appended to
        // d.infGTV during this pass.
        TInfGTVCollectionItem &item = d.infGTV.emplace_back();
        item.nDoc = ini.str(s, "nDoc");
        item.id = ini.str(s, "id");
        item.serie = ini.str(s, "serie");
        item.subserie = ini.str(s, "subserie");
        item.dEmi = ini.data(s, "dEmi");
        item.nDV = ini.inteiro(s, "nDV", 0);
        item.qCarga = ini.decimal(s, "qCarga");
        item.placa = ini.str(s, "placa");
        item.UF = ini.str(s, "UF");
        item.RNTRC = ini.str(s, "RNTRC");
        for (int e = 1; e <= IniContadorMaximo(3); ++e) {
            // Two counters in a row, the GTV's and then the species' own: the first species of the
            // second GTV is in "infEspecie" + n3(2) + n3(1).
            const QString se = QStringLiteral("infEspecie") + n3(g) + n3(e);
            if (ini.fim(se, "tpEspecie"))
                break;
            bool ok = false;
            TInfEspecieCollectionItem esp;
            esp.tpEspecie = StrToEspecie(ok, ini.str(se, "tpEspecie"));
            esp.vEspecie = ini.decimal(se, "vEspecie");
            item.infEspecie.push_back(esp);
        }
        const QString rem = QStringLiteral("rem") + n3(g);
        // This break, like the one for dest, leaves the loop over GTVs and not just this item: the
        // item already appended stays, and higher numbers are not read.
        if (ini.fim(rem, "CNPJCPF"))
            break;
        lerRemDest(ini, rem, item.rem);
        const QString dest = QStringLiteral("dest") + n3(g);
        if (ini.fim(dest, "CNPJCPF"))
            break;
        lerRemDest(ini, dest, item.dest);
    }
}

// Fills the fields that depend on the event type. ev.tpEvento must already be set, since it picks
// the case; s is the event's own numbered section, while lists and the taker come from sections of
// their own.
void lerDetalhe(const LeitorIni &ini, const QString &s, TInfEvento &ev)
{
    TDetEvento &d = ev.detEvento;
    bool ok = false;
    switch (ev.tpEvento) {
    case TfscTpEvento::teCCe:
        d.infCorrecao.clear();
        for (int m = 1; m <= IniContadorMaximo(3); ++m) {
            // Correction groups are counted from 1 without the event's number, so correction
            // events in the same text share them.
            const QString sd = QStringLiteral("DETEVENTO") + n3(m);
            if (ini.fim(sd, "grupoAlterado"))
                break;
            d.infCorrecao.push_back({ini.str(sd, "grupoAlterado"), ini.str(sd, "campoAlterado"),
                                     ini.str(sd, "valorAlterado"), ini.inteiro(sd, "nroItemAlterado", 0)});
        }
        break;
    case TfscTpEvento::teEPEC: {
        d.vICMS = ini.decimal(s, "vICMS");
        d.vICMSST = ini.decimal(s, "vICMSST");
        d.vTPrest = ini.decimal(s, "vTPrest");
        d.vCarga = ini.decimal(s, "vCarga");
        // "01" here and "1" for toma below are the fallback texts given to str(), converted in the
        // same way as a value that was read.
        d.modal = StrToModal(ok, ini.str(s, "modal", QStringLiteral("01")));
        d.UFIni = ini.str(s, "UFIni");
        d.UFFim = ini.str(s, "UFFim");
        d.dhEmi = ini.data(s, "dhEmi");
        // The taker has one unnumbered section, so its UF, CNPJCPF and IE do not come from the
        // event's section s.
        const QString t = QStringLiteral("TOMADOR");
        d.toma = StrToTomador(ok, ini.str(t, "toma", QStringLiteral("1")));
        d.UF = ini.str(t, "UF");
        d.CNPJCPF = ini.str(t, "CNPJCPF");
        d.IE = ini.str(t, "IE");
        break;
    }
    case TfscTpEvento::teMultiModal:
        d.xRegistro = ini.str(s, "xRegistro");
        d.nDoc = ini.str(s, "nDoc");
        break;
    case TfscTpEvento::tePrestDesacordo:
        d.xOBS = ini.str(s, "xObs");
        break;
    case TfscTpEvento::teGTV:
        lerGTV(ini, d);
        break;
    case TfscTpEvento::teComprEntrega:
        d.nProt = ini.str(s, "nProt");
        d.UF = ini.str(s, "UF");
        d.dhEntrega = ini.data(s, "dhEntrega");
        d.nDoc = ini.str(s, "nDoc");
        d.xNome = ini.str(s, "xNome");
        d.latitude = ini.real(s, "latitude");
        d.longitude = ini.real(s, "longitude");
        d.hashEntrega = ini.str(s, "hashEntrega");
        d.dhHashEntrega = ini.data(s, "dhHashEntrega");
        lerEntregas(ini, d);
        break;
    case TfscTpEvento::teCancPrestDesacordo:
        d.nProt = ini.str(s, "nProt");
        break;
    case TfscTpEvento::teInsucessoEntregaCTe:
        d.nProt = ini.str(s, "nProt");
        d.dhTentativaEntrega = ini.data(s, "dhTentativaEntrega");
        d.nTentativa = ini.inteiro(s, "nTentativa", 0);
        d.tpMotivo = StrToTpMotivoCTe(ok, ini.str(s, "tpMotivo", QStringLiteral("1")));
        d.xJustMotivo = ini.str(s, "xJustMotivo");
        d.latitude = ini.real(s, "latitude");
        d.longitude = ini.real(s, "longitude");
        d.hashTentativaEntrega = ini.str(s, "hashTentativaEntrega");
        d.dhHashTentativaEntrega = ini.data(s, "dhHashTentativaEntrega");
        lerEntregas(ini, d);
        break;
    // Types without a case, cancellation and teNaoMapeado among them, keep just the common fields
    // that LerFromIni read before the call.
    default:
        break;
    }
}

} // namespace

// Failure to open the file raises, whatever the cause; text that opens but cannot be read as an
// event gives false instead. The bytes go through DecodificaXml first because the parser below
// works on a QString.
bool TEventoCTe::LerXML(const QString &caminhoArquivo)
{
    QFile arquivo(caminhoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EventoCTeException(QStringLiteral("Arquivo: %1 não encontrado.").arg(caminhoArquivo));
    return LerXMLFromString(DecodificaXml(arquivo.readAll()));
}

// Adds one event to the list and leaves the earlier ones in place. The item is created whatever
// LerXml returned, so a caller that gets false still finds a new item with little or nothing
// filled in.
bool TEventoCTe::LerXMLFromString(const QString &xml)
{
    XML = xml;
    TRetEventoCTe leitor;
    leitor.XML = xml;
    const bool ok = leitor.LerXml();
    TInfEventoCollectionItem &item = New();
    item.InfEvento = leitor.Evento.InfEvento;
    // Has to follow the copy of InfEvento, which would overwrite what this setter stores in
    // detEvento.
    item.InfEvento.detEvento.setxCondUso({});
    item.signature.Assign(leitor.Evento.signature);
    // One item holds one answer, so the first of retEvento is taken and others are dropped. LerXml
    // adds a blank entry for an answer without infEvento, so that first one may be blank.
    if (!leitor.retEvento.empty()) {
        item.RetInfEvento = leitor.retEvento.front().RetInfEvento;
        item.RetInfEvento.NomeArquivo.clear();
    }
    return ok;
}

// Replaces the event list with the numbered EVENTO sections. The result is true even when no
// section is found; errors come as exceptions. With a bad dhEvento in the third section, the first
// two events and a partly filled third remain in the list.
bool TEventoCTe::LerFromIni(const QString &iniTexto)
{
    Evento.clear();
    const TNFeIniTexto texto = CarregarIniArgumento(iniTexto);
    const LeitorIni ini(texto);
    // The batch number is in the plain EVENTO section, without a counter.
    idLote = ini.inteiro(QStringLiteral("EVENTO"), "idLote", 0);
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString s = QStringLiteral("EVENTO") + n3(n);
        if (ini.fim(s, "chCTe"))
            break;
        TInfEvento &ev = New().InfEvento;
        // A starting value: EnviarEvento overwrites it with the configured environment before
        // sending.
        ev.tpAmb = TfscTipoAmbiente::taProducao;
        ev.chCTe = ini.str(s, "chCTe");
        ev.setcOrgao(ini.inteiro(s, "cOrgao", 0));
        ev.CNPJ = ini.str(s, "CNPJ");
        ev.dhEvento = ini.data(s, "dhEvento");
        bool ok = false;
        ev.tpEvento = StrToTpEventoCTe(ok, ini.str(s, "tpEvento"));
        // An unknown code does not stop the reading: the event is kept as teNaoMapeado and gets no
        // type-specific details.
        if (!ok)
            ev.tpEvento = TfscTpEvento::teNaoMapeado;
        ev.nSeqEvento = ini.inteiro(s, "nSeqEvento", 1);
        ev.detEvento.xJust = ini.str(s, "xJust");
        ev.detEvento.nProt = ini.str(s, "nProt");
        ev.detEvento.nProtCE = ini.str(s, "nProtCE");
        ev.detEvento.nProtIE = ini.str(s, "nProtIE");
        ev.detEvento.setxCondUso({});
        // Comes last because it switches on ev.tpEvento and may overwrite common fields such as
        // nProt.
        lerDetalhe(ini, s, ev);
    }
    return true;
}

} // namespace tavil::fiscal::cte
