// The SAT network-configuration document: what each choice writes, round trips and the masking.
#include <gtest/gtest.h>

#include "pos/sat/rede.h"

namespace tavil::pos::sat::testes {
namespace {

QString semDeclaracao(const QString &xml)
{
    QString t = xml;
    t.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
    return t;
}

TEST(Rede, WiredDhcpWithoutProxyWritesOnlyThreeFields)
{
    TRede r;
    EXPECT_EQ(semDeclaracao(r.GetXMLString()),
              QStringLiteral(
                  "<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan><proxy>0</proxy></config>"));
    EXPECT_TRUE(
        r.GetXMLString().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")));
}

TEST(Rede, ChoicesAndTheirFields)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TRede &)> prepara;
        const char *esperado;
    };
    const Caso casos[] = {
        {"sem fio sem segurança",
         [](TRede &r) {
             r.tipoInter = TTipoInterface::infWIFI;
             r.SSID = QStringLiteral("Loja");
         },
         "<config><tipoInter>WIFI</tipoInter><SSID>Loja</SSID><tipoLan>DHCP</tipoLan><proxy>0</proxy></"
         "config>"},
        {"WPA pessoal",
         [](TRede &r) {
             r.tipoInter = TTipoInterface::infWIFI;
             r.SSID = QStringLiteral("Loja");
             r.seg = TSegSemFio::segWPA_PERSONAL;
             r.codigo = QStringLiteral("segredo");
         },
         "<config><tipoInter>WIFI</tipoInter><SSID>Loja</SSID><seg>WPAPERSONAL</seg><codigo>segredo</codigo>"
         "<tipoLan>DHCP</tipoLan><proxy>0</proxy></config>"},
        {"PPPoE",
         [](TRede &r) {
             r.tipoLan = TTipoLan::lanPPPoE;
             r.usuario = QStringLiteral("u");
             r.senha = QStringLiteral("s");
             r.lanIP = QStringLiteral("10.0.0.2"); // not written with PPPoE
         },
         "<config><tipoInter>ETHE</tipoInter><tipoLan>PPPoE</tipoLan><usuario>u</usuario><senha>s</senha>"
         "<proxy>0</proxy></config>"},
        {"endereço fixo",
         [](TRede &r) {
             r.tipoLan = TTipoLan::lanIPFIX;
             r.lanIP = QStringLiteral("10.0.0.2");
             r.lanMask = QStringLiteral("255.0.0.0");
             r.lanGW = QStringLiteral("10.0.0.1");
             r.lanDNS1 = QStringLiteral("8.8.8.8");
         },
         "<config><tipoInter>ETHE</tipoInter><tipoLan>IPFIX</tipoLan><lanIP>10.0.0.2</"
         "lanIP><lanMask>255.0.0.0"
         "</lanMask><lanGW>10.0.0.1</lanGW><lanDNS1>8.8.8.8</lanDNS1><proxy>0</proxy></config>"},
        {"proxy transparente sem dados", [](TRede &r) { r.proxy = 2; },
         "<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan><proxy>2</proxy></config>"},
        {"proxy com configuração",
         [](TRede &r) {
             r.proxy = 1;
             r.proxy_ip = QStringLiteral("10.0.0.9");
             r.proxy_porta = 3128;
             r.proxy_user = QStringLiteral("p");
             r.proxy_senha = QStringLiteral("q");
         },
         "<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan><proxy>1</proxy><proxy_ip>10.0.0.9</"
         "proxy_ip>"
         "<proxy_porta>3128</proxy_porta><proxy_user>p</proxy_user><proxy_senha>q</proxy_senha></config>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TRede r;
        c.prepara(r);
        const QString xml = r.GetXMLString();
        EXPECT_EQ(semDeclaracao(xml), QString::fromUtf8(c.esperado));
        // read back and written again: the same text
        TRede lida;
        lida.SetXMLString(xml);
        EXPECT_EQ(lida.GetXMLString(), xml);
        TRedeW w(r);
        EXPECT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(Rede, ReadingCodesFilesAndMasking)
{
    TRede r;
    r.SetXMLString(QStringLiteral("<config><tipoInter>wifi</tipoInter><seg>wpa2</seg><tipoLan>pppoe</tipoLan>"
                                  "<proxy>1</proxy><proxy_porta>8080</proxy_porta></config>"));
    EXPECT_EQ(r.tipoInter, TTipoInterface::infWIFI);
    EXPECT_EQ(r.seg, TSegSemFio::segWPA2);
    EXPECT_EQ(r.tipoLan, TTipoLan::lanPPPoE);
    EXPECT_EQ(r.proxy_porta, 8080);
    r.SetXMLString(QStringLiteral("<outro/>"));
    EXPECT_EQ(r.proxy, 0);
    EXPECT_EQ(r.tipoInter, TTipoInterface::infETHE);
    bool ok = true;
    EXPECT_EQ(StrToTipoLan(ok, QStringLiteral("VPN")), TTipoLan::lanDHCP);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToSegSemFio(ok, QString()), TSegSemFio::segNONE);
    EXPECT_TRUE(ok);
    EXPECT_EQ(MascaraSenhasRede(
                  QStringLiteral("<codigo>abc</codigo><senha>12</senha><proxy_senha>x</proxy_senha>")),
              QStringLiteral("<codigo>***</codigo><senha>**</senha><proxy_senha>*</proxy_senha>"));
}

} // namespace
} // namespace tavil::pos::sat::testes
