// The event batch's import from an INI text: one section per event, EVENTO001, EVENTO002, ...
#include "fiscal/nfe/ini/nfe_ini.h"
#include "fiscal/nfe/ini/nfe_ini_texto.h"
#include "fiscal/webservices/evento_nfe.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

using E = TfscTpEvento;

platform::TDateTime data(const TLeitorIniTexto &ini, const QString &secao, const char *chave)
{
    return IniData(ini.str(secao, chave));
}

void lerItensPedido(const TLeitorIniTexto &ini, TDetEvento &d)
{
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString s = QStringLiteral("itemPedido") + IniContador(n, 3);
        const QString quantidade = ini.str(s, "qtdeItem", QStringLiteral("FIM"));
        if (shared::ApenasNumeros(quantidade).isEmpty())
            break;
        TitemPedidoCollectionItem &item = d.itemPedido.emplace_back();
        item.numItem = ini.inteiro(s, "numItem", 0);
        // The quantity keeps its decimals ("2,50" is two and a half).
        item.qtdeItem = IniDecimal(quantidade, platform::Currency());
    }
}

void lerAutXML(const TLeitorIniTexto &ini, TDetEvento &d)
{
    for (int n = 1; n <= IniContadorMaximo(2); ++n) {
        const QString documento = shared::ApenasNumeros(
            ini.str(QStringLiteral("autXML") + IniContador(n, 2), "CNPJCPF", QStringLiteral("FIM")));
        if (documento.isEmpty())
            break;
        d.autXML.emplace_back().CNPJCPF = documento;
    }
}

TfscTipoAutor tipoAutor(const TLeitorIniTexto &ini, const QString &s)
{
    bool ok = false;
    return StrToTipoAutor(ok, ini.str(s, "tpAutor", QStringLiteral("1")));
}

void lerDetalhe(const TLeitorIniTexto &ini, const QString &s, TInfEvento &ev)
{
    TDetEvento &d = ev.detEvento;
    bool ok = false;
    if (ev.tpEvento == E::teEPECNFe) {
        d.tpAutor = tipoAutor(ini, s);
        d.dhEmi = data(ini, s, "dhEmi");
        d.tpNF = StrToTipoNFe(ok, ini.str(s, "tpNF", QStringLiteral("1")));
        d.IE = ini.str(s, "IE");
        const QString dest = QStringLiteral("DEST");
        d.dest.UF = ini.str(dest, "DestUF");
        d.dest.CNPJCPF = ini.str(dest, "DestCNPJCPF");
        d.dest.IE = ini.str(dest, "DestIE");
        d.vNF = ini.decimal(s, "vNF");
        d.vICMS = ini.decimal(s, "vICMS");
        d.vST = ini.decimal(s, "vST");
    } else {
        d.xCorrecao = ini.str(s, "xCorrecao");
        d.setxCondUso(ini.str(s, "xCondUso"));
        d.nProt = ini.str(s, "nProt");
        d.xJust = ini.str(s, "xJust");
        d.chNFeRef = ini.str(s, "chNFeRef");
        d.nProtEvento = ini.str(s, "nProtEvento");
    }
    switch (ev.tpEvento) {
    case E::tePedProrrog1:
    case E::tePedProrrog2:
        lerItensPedido(ini, d);
        break;
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2:
        d.idPedidoCancelado = ini.str(s, "idPedidoCancelado");
        break;
    case E::teComprEntregaNFe:
        d.tpAutor = tipoAutor(ini, s);
        d.dhEntrega = data(ini, s, "dhEntrega");
        d.nDoc = ini.str(s, "nDoc");
        d.xNome = ini.str(s, "xNome");
        d.latGPS = ini.real(s, "latGPS");
        d.longGPS = ini.real(s, "longGPS");
        d.hashComprovante = ini.str(s, "hashComprovante");
        d.dhHashComprovante = data(ini, s, "dhHashComprovante");
        break;
    case E::teCancComprEntregaNFe:
        d.tpAutor = tipoAutor(ini, s);
        d.nProtEvento = ini.str(s, "nProtEvento");
        break;
    case E::teAtorInteressadoNFe:
        d.tpAutor = tipoAutor(ini, s);
        d.tpAutorizacao = StrToAutorizacao(ok, ini.str(s, "tpAutorizacao", QStringLiteral("0")));
        lerAutXML(ini, d);
        break;
    case E::teInsucessoEntregaNFe:
        d.cOrgaoAutor = ini.inteiro(s, "cOrgaoAutor", 92);
        d.verAplic = ini.str(s, "verAplic", QStringLiteral("1.0"));
        d.dhTentativaEntrega = data(ini, s, "dhTentativaEntrega");
        d.nTentativa = ini.inteiro(s, "nTentativa", 1);
        d.tpMotivo = StrToTpMotivo(ok, ini.str(s, "tpMotivo", QStringLiteral("1")));
        d.xJustMotivo = ini.str(s, "xJustMotivo");
        d.hashTentativaEntrega = ini.str(s, "hashTentativaEntrega");
        d.dhHashTentativaEntrega = data(ini, s, "dhHashTentativaEntrega");
        d.UF = ini.str(s, "UF");
        break;
    case E::teCancInsucessoEntregaNFe:
        d.cOrgaoAutor = ini.inteiro(s, "cOrgaoAutor", 92);
        d.verAplic = ini.str(s, "verAplic", QStringLiteral("1.0"));
        d.nProtEvento = ini.str(s, "nProtEvento");
        break;
    default:
        break;
    }
}

} // namespace

bool TEventoNFe::LerFromIni(const QString &iniTexto, bool cce)
{
    Evento.clear();
    const TNFeIniTexto texto = CarregarIniArgumento(iniTexto);
    const TLeitorIniTexto ini(texto);
    idLote = ini.inteiro(QStringLiteral("EVENTO"), "idLote", ini.inteiro(QStringLiteral("CCE"), "idLote", 0));
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString s = QStringLiteral("EVENTO") + IniContador(n, 3);
        if (ini.fim(s, "chNFe"))
            break;
        TInfEvento &ev = New().InfEvento;
        ev.setcOrgao(ini.inteiro(s, "cOrgao", 0));
        ev.CNPJ = ini.str(s, "CNPJ");
        ev.chNFe = ini.str(s, "chNFe");
        ev.dhEvento = data(ini, s, "dhEvento");
        bool ok = false;
        ev.tpEvento = cce ? E::teCCe : StrToTpEventoNFe(ok, ini.str(s, "tpEvento"));
        ev.nSeqEvento = ini.inteiro(s, "nSeqEvento", 1);
        ev.versaoEvento = ini.str(s, "versaoEvento", QStringLiteral("1.00"));
        ev.detEvento.cOrgaoAutor = ini.inteiro(s, "cOrgaoAutor", 0);
        ev.detEvento.verAplic = ini.str(s, "verAplic", QStringLiteral("1.0"));
        lerDetalhe(ini, s, ev);
    }
    return true;
}

} // namespace tavil::fiscal
