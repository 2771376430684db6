#pragma once

#include <cstdint>

#include <QString>

#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/leitor.h"

// The document that tells a SAT device how to reach the tax authority ("config"): interface, wireless
// security, address assignment and proxy, with its writer and reader.
namespace tavil::pos::sat {

enum class TTipoInterface : std::uint8_t { infETHE, infWIFI };
enum class TSegSemFio : std::uint8_t { segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE };
enum class TTipoLan : std::uint8_t { lanDHCP, lanPPPoE, lanIPFIX };

QString TipoInterfaceToStr(TTipoInterface valor);
TTipoInterface StrToTipoInterface(bool &ok, const QString &s);
QString SegSemFioToStr(TSegSemFio valor);
TSegSemFio StrToSegSemFio(bool &ok, const QString &s);
QString TipoLanToStr(TTipoLan valor);
TTipoLan StrToTipoLan(bool &ok, const QString &s);

class TRede
{
public:
    TRede() { Clear(); }
    TTipoInterface tipoInter = TTipoInterface::infETHE;
    QString SSID;
    TSegSemFio seg = TSegSemFio::segNONE;
    QString codigo;
    TTipoLan tipoLan = TTipoLan::lanDHCP;
    QString lanIP, lanMask, lanGW, lanDNS1, lanDNS2;
    QString usuario, senha;
    int proxy = 0;
    QString proxy_ip;
    int proxy_porta = 0;
    QString proxy_user, proxy_senha;

    void Clear() { *this = TRede(0); }
    QString GetXMLString() const;
    void SetXMLString(const QString &xml);
    QString AsXMLString() const { return GetXMLString(); }
    // Throw the platform's file error (fiscal::EFscException) when the file cannot be read or written.
    bool LoadFromFile(const QString &arquivo);
    bool SaveToFile(const QString &arquivo, bool ApenasTagsAplicacao = false) const;

private:
    explicit TRede(int) {}
};

// The text with the wireless key, the PPPoE password and the proxy password replaced by asterisks
// (for logs).
QString MascaraSenhasRede(const QString &xml);

class TRedeW
{
public:
    explicit TRedeW(const TRede &rede) : Rede(rede) {}
    const TRede &Rede;
    fiscal::TGerador Gerador;
    fiscal::TGeradorOpcoes &Opcoes() { return Gerador.Opcoes; }
    bool GerarXml();
};

class TRedeR
{
public:
    explicit TRedeR(TRede &rede) : Rede(rede) {}
    TRede &Rede;
    fiscal::TLeitor Leitor;
    bool LerXml();
};

} // namespace tavil::pos::sat
