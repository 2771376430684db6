// The SAT network-configuration document: codes, writer, reader and the masking of its secrets.
#include "pos/sat/rede.h"

#include <QRegularExpression>

#include "fiscal/enums/conversion.h"
#include "pos/sat/cfe.h"
#include "pos/sat/sat_tipos.h"

namespace tavil::pos::sat {

using fiscal::TfscTipoCampo;

namespace {

constexpr fiscal::CodeRow<TTipoInterface> kInterface[] = {
    {"ETHE", TTipoInterface::infETHE},
    {"WIFI", TTipoInterface::infWIFI},
};
constexpr fiscal::CodeRow<TSegSemFio> kSeg[] = {
    {"", TSegSemFio::segNONE},
    {"WEP", TSegSemFio::segWEP},
    {"WPA", TSegSemFio::segWPA},
    {"WPA2", TSegSemFio::segWPA2},
    {"WPAPERSONAL", TSegSemFio::segWPA_PERSONAL},
    {"WPAENTERPRISE", TSegSemFio::segWPA_ENTERPRISE},
};
constexpr fiscal::CodeRow<TTipoLan> kLan[] = {
    {"DHCP", TTipoLan::lanDHCP},
    {"PPPoE", TTipoLan::lanPPPoE},
    {"IPFIX", TTipoLan::lanIPFIX},
};

template <typename E, std::size_t N> QString codigoDe(E valor, const fiscal::CodeRow<E> (&tabela)[N])
{
    for (const auto &linha : tabela)
        if (linha.value == valor)
            return QString::fromLatin1(linha.code);
    return QString();
}

} // namespace

QString TipoInterfaceToStr(TTipoInterface valor)
{
    return codigoDe(valor, kInterface);
}
TTipoInterface StrToTipoInterface(bool &ok, const QString &s)
{
    return fiscal::TextoToEnum(ok, s, kInterface);
}
QString SegSemFioToStr(TSegSemFio valor)
{
    return codigoDe(valor, kSeg);
}
TSegSemFio StrToSegSemFio(bool &ok, const QString &s)
{
    return fiscal::TextoToEnum(ok, s, kSeg);
}
QString TipoLanToStr(TTipoLan valor)
{
    return codigoDe(valor, kLan);
}
TTipoLan StrToTipoLan(bool &ok, const QString &s)
{
    return fiscal::TextoToEnum(ok, s, kLan);
}

bool TRedeW::GerarXml()
{
    Gerador.LayoutArquivoTXT.clear();
    Gerador.ArquivoFormatoTXT.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (Gerador.Opcoes.IdentarXML)
        Gerador.ArquivoFormatoXML += QStringLiteral("\r\n");
    const auto texto = [this](const char *id, const char *tag, int min, int max, int ocorrencias,
                              const QString &valor, const char *descricao) {
        Gerador.wCampo(TfscTipoCampo::tcStr, QLatin1String(id), QLatin1String(tag), min, max, ocorrencias,
                       valor, QString::fromUtf8(descricao));
    };
    const auto inteiro = [this](const char *id, const char *tag, int min, int max, int ocorrencias, int valor,
                                const char *descricao) {
        Gerador.wCampo(TfscTipoCampo::tcInt, QLatin1String(id), QLatin1String(tag), min, max, ocorrencias,
                       valor, QString::fromUtf8(descricao));
    };
    const TRede &r = Rede;
    Gerador.wGrupo(QStringLiteral("config"));
    texto("C01", "tipoInter", 1, 4, 1, TipoInterfaceToStr(r.tipoInter),
          "Tipo de interface de rede utilizada pelo Equipamento");
    if (r.tipoInter == TTipoInterface::infWIFI) {
        texto("C02", "SSID", 1, 32, 0, r.SSID, "Nome da rede sem fio do estabelecimento");
        texto("C03", "seg", 1, 25, 0, SegSemFioToStr(r.seg),
              "Se a rede sem fio possui algum tipo de segurança");
        texto("C04", "codigo", 1, 64, 0, r.codigo, "Frase ou chave de acesso à rede sem fio");
    }
    texto("C05", "tipoLan", 1, 8, 1, TipoLanToStr(r.tipoLan), "Tipo de Rede LAN utilizada");
    if (r.tipoLan == TTipoLan::lanPPPoE) {
        texto("C11", "usuario", 1, 64, 0, r.usuario,
              "Se a rede necessitar de usuário para obtenção do endereço IP");
        texto("C12", "senha", 1, 64, 0, r.senha,
              "Se a rede necessitar de senha para obtenção do endereço IP");
    } else if (r.tipoLan == TTipoLan::lanIPFIX) {
        texto("C06", "lanIP", 1, 15, 0, r.lanIP, "Endereço IP");
        texto("C07", "lanMask", 1, 15, 0, r.lanMask, "Máscara de sub-rede");
        texto("C08", "lanGW", 1, 15, 0, r.lanGW, "Gateway Padrão");
        texto("C09", "lanDNS1", 1, 15, 0, r.lanDNS1, "DNS preferencial");
        texto("C10", "lanDNS2", 1, 15, 0, r.lanDNS2, "DNS alternativo");
    }
    inteiro("C13", "proxy", 1, 1, 1, r.proxy,
            "0= Não usa proxy, 1= Proxy com configuração, 2= Proxy transparente");
    if (r.proxy > 0) {
        texto("C14", "proxy_ip", 1, 15, 0, r.proxy_ip, "Endereço IP do Servidor Proxy");
        if (r.proxy_porta != 0)
            inteiro("C15", "proxy_porta", 1, 5, 0, r.proxy_porta, "Porta TCP do Servidor Proxy");
        texto("C16", "proxy_user", 1, 64, 0, r.proxy_user, "Se o proxy necessitar de usuário para navegação");
        texto("C17", "proxy_senha", 1, 64, 0, r.proxy_senha, "Se o proxy necessitar de senha para navegação");
    }
    Gerador.wGrupo(QStringLiteral("/config"));
    return Gerador.ListaDeAlertas.isEmpty();
}

bool TRedeR::LerXml()
{
    Rede.Clear();
    if (Leitor.rExtrai(1, QStringLiteral("config")).isEmpty())
        return true;
    const auto str = [this](const char *tag) {
        return Leitor.rCampo(TfscTipoCampo::tcStr, QLatin1String(tag)).toString();
    };
    const auto inteiro = [this](const char *tag) {
        return Leitor.rCampo(TfscTipoCampo::tcInt, QLatin1String(tag)).toInt();
    };
    bool ok = false;
    TRede &r = Rede;
    r.tipoInter = StrToTipoInterface(ok, str("tipoInter"));
    r.SSID = str("SSID");
    r.seg = StrToSegSemFio(ok, str("seg"));
    r.codigo = str("codigo");
    r.tipoLan = StrToTipoLan(ok, str("tipoLan"));
    r.lanIP = str("lanIP");
    r.lanMask = str("lanMask");
    r.lanGW = str("lanGW");
    r.lanDNS1 = str("lanDNS1");
    r.lanDNS2 = str("lanDNS2");
    r.usuario = str("usuario");
    r.senha = str("senha");
    r.proxy = inteiro("proxy");
    r.proxy_ip = str("proxy_ip");
    r.proxy_porta = inteiro("proxy_porta");
    r.proxy_user = str("proxy_user");
    r.proxy_senha = str("proxy_senha");
    return true;
}

QString TRede::GetXMLString() const
{
    TRedeW escritor(*this);
    escritor.Gerador.Opcoes.IdentarXML = true;
    escritor.Gerador.Opcoes.TamanhoIdentacao = 3;
    escritor.GerarXml();
    return escritor.Gerador.ArquivoFormatoXML;
}

void TRede::SetXMLString(const QString &xml)
{
    TRedeR leitor(*this);
    leitor.Leitor.setArquivo(fscCFe::DeclaraUtf8(xml) ? fscCFe::SemDeclaracaoXml(xml) : xml);
    leitor.LerXml();
}

bool TRede::LoadFromFile(const QString &arquivo)
{
    SetXMLString(fscCFe::LeTextoArquivoCFe(arquivo));
    return true;
}

bool TRede::SaveToFile(const QString &arquivo, bool) const
{
    fscCFe::GravaTextoArquivoCFe(arquivo, GetXMLString());
    return true;
}

QString MascaraSenhasRede(const QString &xml)
{
    static const QRegularExpression segredo(QStringLiteral("<(codigo|senha|proxy_senha)>([^<]*)</\\1>"));
    return MascaraCaptura(xml, segredo, 2);
}

} // namespace tavil::pos::sat
