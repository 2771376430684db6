/*
 * Saves the component's settings to an INI file and loads them back. GravarIni writes through
 * Escritor, which stops at the first failure, and LerIni reads through Leitor, which offers the
 * current value as the default. Both must agree on section, key and encoding for each entry.
 * Machine-wide entries sit in fixed sections and the rest under SessaoIni; the passwords, the
 * certificate data and the CSC are encrypted on the way out and decrypted on the way in. Loading
 * uses the class's setters where a value has a rule, so a file edited by hand is normalised too.
 */
#include <algorithm>

#include <QByteArray>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/webservices/configuracoes.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/ini/ini_file.h"

namespace tavil::fiscal {

namespace {

// These two sections do not depend on SessaoIni. Components that save to the same file under
// different session names therefore share these entries, and the last one to write wins.
const QString kDFe = QStringLiteral("DFe");
const QString kProxy = QStringLiteral("Proxy");

// Writes the keys in order and stops at the first failure with the file's reason.
class Escritor
{
public:
    explicit Escritor(platform::IniFile &ini) : m_ini(ini) {}

    // The other two writers end here, so the failure check is in one place. An empty section name
    // is skipped without an error, which leaves out the session's entries when SessaoIni is empty.
    void texto(const QString &secao, const QString &chave, const QString &valor)
    {
        if (!secao.isEmpty() && !m_ini.WriteString(secao, chave, valor))
            throw EFscException(QStringLiteral("Não foi possível gravar a configuração: ") +
                                m_ini.lastError());
    }
    // long long holds both the int and the unsigned settings without changing their value.
    void inteiro(const QString &secao, const QString &chave, long long valor)
    {
        texto(secao, chave, QString::number(valor));
    }
    void logico(const QString &secao, const QString &chave, bool valor)
    {
        texto(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
    }

private:
    platform::IniFile &m_ini;
};

// Reads with the current value as default; nothing is read from an empty section name.
class Leitor
{
public:
    explicit Leitor(platform::IniFile &ini) : m_ini(ini) {}

    // An empty section gives back the current value, matching the entries that Escritor skips.
    QString texto(const QString &secao, const QString &chave, const QString &atual)
    {
        return secao.isEmpty() ? atual : m_ini.ReadString(secao, chave, atual);
    }
    int inteiro(const QString &secao, const QString &chave, int atual)
    {
        return secao.isEmpty() ? atual : m_ini.ReadInteger(secao, chave, atual);
    }
    bool logico(const QString &secao, const QString &chave, bool atual)
    {
        return secao.isEmpty() ? atual : m_ini.ReadBool(secao, chave, atual);
    }
    // Guards the cast: a number below 0 or above maximo keeps the current value. maximo is the
    // position of the enum's last accepted member, so the limit passed by LerIni has to grow when
    // a member is added at the end.
    template <typename E> E enumerado(const QString &secao, const QString &chave, E atual, int maximo)
    {
        const int v = inteiro(secao, chave, int(atual));
        return v >= 0 && v <= maximo ? E(v) : atual;
    }

private:
    platform::IniFile &m_ini;
};

} // namespace

// Entries are written one after another, so an exception on the way leaves the earlier ones
// already handed to the INI object.
void TConfiguracoes::GravarIni(platform::IniFile &ini) const
{
    auto &self = const_cast<TConfiguracoes &>(*this); // path defaults are materialised when written
    Escritor w(ini);
    const QString &s = SessaoIni;
    // Turns the cipher's exception into EFscException, so a caller has one type to catch for both
    // write and encryption failures.
    const auto cifra = [this](const QString &v) {
        try {
            return platform::CifraSegredoIni(v, ChaveCryptINI, PastaChaveINI);
        } catch (const platform::ESegredo &e) {
            throw EFscException(e.mensagem());
        }
    };
    // Geral
    w.inteiro(kDFe, QStringLiteral("SSLCryptLib"), int(Geral.SSLCryptLib));
    // SSLLib is not stored. Its three parts are enough, because their setters work it out again in
    // LerIni.
    w.inteiro(kDFe, QStringLiteral("SSLHttpLib"), int(Geral.SSLHttpLib));
    w.inteiro(kDFe, QStringLiteral("SSLXmlSignLib"), int(Geral.SSLXmlSignLib));
    // Enums are stored as their positions. Reordering members would change the meaning of files
    // already saved; new ones belong at the end.
    w.inteiro(s, QStringLiteral("FormaEmissao"), int(Dados.Geral.FormaEmissao));
    w.logico(s, QStringLiteral("SalvarGer"), Geral.Salvar);
    w.logico(s, QStringLiteral("ExibirErroSchema"), Dados.Geral.ExibirErroSchema);
    w.texto(s, QStringLiteral("FormatoAlerta"), Dados.Geral.FormatoAlerta);
    w.logico(s, QStringLiteral("RetirarAcentos"), Dados.Geral.RetirarAcentos);
    w.logico(s, QStringLiteral("RetirarEspacos"), Dados.Geral.RetirarEspacos);
    w.logico(s, QStringLiteral("IdentarXML"), Dados.Geral.IdentarXML);
    w.logico(s, QStringLiteral("ValidarDigest"), Geral.ValidarDigest);
    // WebServices
    w.texto(kDFe, QStringLiteral("UF"), WebServices.UF);
    w.inteiro(kDFe, QStringLiteral("TimeZone.Modo"), int(Dados.WebServices.TimeZoneConf.Modo));
    w.texto(kDFe, QStringLiteral("TimeZone.Str"), Dados.WebServices.TimeZoneConf.OffsetManual);
    w.texto(kProxy, QStringLiteral("Servidor"), WebServices.ProxyHost);
    w.texto(kProxy, QStringLiteral("Porta"), WebServices.ProxyPort);
    w.texto(kProxy, QStringLiteral("Usuario"), WebServices.ProxyUser);
    w.texto(kProxy, QStringLiteral("Senha"), cifra(WebServices.ProxyPass));
    // This is the enum's position, which LerIni accepts as 0 or 1, not the code 1 or 2 that
    // AmbienteCodigo() returns.
    w.inteiro(s, QStringLiteral("Ambiente"), int(Dados.WebServices.Ambiente));
    w.logico(s, QStringLiteral("SalvarWS"), WebServices.Salvar);
    w.inteiro(s, QStringLiteral("Timeout"), WebServices.TimeOut);
    w.logico(s, QStringLiteral("TimeoutPorThread"), WebServices.TimeOutPorThread);
    w.logico(s, QStringLiteral("Visualizar"), WebServices.Visualizar);
    w.logico(s, QStringLiteral("AjustaAguardaConsultaRet"), WebServices.AjustaAguardaConsultaRet);
    w.inteiro(s, QStringLiteral("AguardarConsultaRet"), WebServices.AguardarConsultaRet);
    w.inteiro(s, QStringLiteral("IntervaloTentativas"), WebServices.IntervaloTentativas);
    w.inteiro(s, QStringLiteral("Tentativas"), WebServices.Tentativas);
    w.inteiro(s, QStringLiteral("SSLType"), int(WebServices.SSLType));
    w.texto(s, QStringLiteral("QuebradeLinha"), WebServices.QuebradeLinha);
    // Certificados
    w.texto(kDFe, QStringLiteral("URLPFX"), Certificados.URLPFX);
    w.texto(kDFe, QStringLiteral("ArquivoPFX"), Dados.Certificados.ArquivoPFX);
    // The certificate is binary while the cipher works on text, so the bytes become Base64 first.
    // LerIni undoes the two steps in reverse order.
    w.texto(kDFe, QStringLiteral("DadosPFX"), cifra(QString::fromLatin1(Certificados.DadosPFX.toBase64())));
    w.texto(kDFe, QStringLiteral("Senha"), cifra(Dados.Certificados.Senha));
    w.texto(kDFe, QStringLiteral("NumeroSerie"), Certificados.NumeroSerie);
    w.logico(kDFe, QStringLiteral("VerificarValidade"), Certificados.VerificarValidade);
    // Arquivos
    w.texto(s, QStringLiteral("PathSalvar"), self.PathSalvar());
    w.texto(s, QStringLiteral("PathSchemas"), self.PathSchemas());
    // The name derived from ResourceName becomes an explicit path in the file. After loading it, a
    // different ResourceName no longer changes which table file is used.
    w.texto(s, QStringLiteral("IniServicos"), self.IniServicos());
    w.logico(s, QStringLiteral("SalvarArq"), Dados.Arquivos.Salvar);
    w.logico(s, QStringLiteral("AdicionarLiteral"), Arquivos.AdicionarLiteral);
    w.logico(s, QStringLiteral("SepararPorCNPJ"), Arquivos.SepararPorCNPJ);
    w.logico(s, QStringLiteral("SepararPorIE"), Arquivos.SepararPorIE);
    w.logico(s, QStringLiteral("SepararPorModelo"), Arquivos.SepararPorModelo);
    w.logico(s, QStringLiteral("SepararPorAno"), Arquivos.SepararPorAno);
    w.logico(s, QStringLiteral("SepararPorMes"), Arquivos.SepararPorMes);
    // The order of the folder levels, OrdenacaoPath, is not stored. GetPath builds it from these
    // switches when it is empty.
    w.logico(s, QStringLiteral("SepararPorDia"), Arquivos.SepararPorDia);
    // Written as it stands: a blank download folder stays blank in the file until baseDownload
    // gives it a default.
    w.texto(s, QStringLiteral("Download.PathDownload"), Arquivos.DownloadDFe.PathDownload);
    w.logico(s, QStringLiteral("Download.SepararPorNome"), Arquivos.DownloadDFe.SepararPorNome);
    // RespTec
    w.inteiro(s, QStringLiteral("IdCSRT"), Dados.RespTec.IdCSRT);
    w.texto(s, QStringLiteral("CSRT"), Dados.RespTec.CSRT);
    // NF-e
    w.texto(s, QStringLiteral("IdCSC"), Dados.Geral.IdCSC);
    w.texto(s, QStringLiteral("CSC"), cifra(Dados.Geral.CSC));
    w.inteiro(s, QStringLiteral("ModeloDF"), int(Dados.Geral.ModeloDF));
    w.inteiro(s, QStringLiteral("VersaoDF"), int(Dados.Geral.VersaoDF));
    w.logico(s, QStringLiteral("AtualizarXMLCancelado"), Geral.AtualizarXMLCancelado);
    w.inteiro(s, QStringLiteral("VersaoQRCode"), int(Dados.Geral.VersaoQRCode));
    w.logico(s, QStringLiteral("CamposFatObrigatorios"), Dados.Geral.CamposFatObrigatorios);
    // The key's name differs from the field's. LerIni uses the same key, and renaming it on either
    // side would lose the stored choice.
    w.inteiro(s, QStringLiteral("TagNT2018005"), int(Dados.Geral.ForcarGerarTagRejeicao938));
    w.inteiro(s, QStringLiteral("ForcarGerarTagRejeicao906"), int(Dados.Geral.ForcarGerarTagRejeicao906));
    w.logico(s, QStringLiteral("SalvarEvento"), Arquivos.SalvarEvento);
    w.logico(s, QStringLiteral("SalvarApenasNFeProcessadas"), Dados.Arquivos.SalvarApenasNFeProcessadas);
    w.logico(s, QStringLiteral("EmissaoPathNFe"), Dados.Arquivos.EmissaoPathNFe);
    w.logico(s, QStringLiteral("NormatizarMunicipios"), Dados.Arquivos.NormatizarMunicipios);
    w.texto(s, QStringLiteral("PathNFe"), Dados.Arquivos.PathNFe);
    w.texto(s, QStringLiteral("PathInu"), Arquivos.PathInu);
    w.texto(s, QStringLiteral("PathEvento"), Arquivos.PathEvento);
    w.texto(s, QStringLiteral("PathArquivoMunicipios"), Dados.Arquivos.PathArquivoMunicipios);
}

// An entry absent from the file keeps its current value, except for the encrypted ones, which
// start from empty text. Values are applied as they are read, so if a decryption fails with an
// exception, the settings read before it stay changed.
void TConfiguracoes::LerIni(platform::IniFile &ini)
{
    Leitor r(ini);
    const QString &s = SessaoIni;
    // The second argument identifies the entry by section and key, for example "DFe/Senha".
    const auto decifra = [this](const QString &v, const QString &nome) {
        try {
            return platform::DecifraSegredoIni(v, ChaveCryptINI, PastaChaveINI, nome);
        } catch (const platform::ESegredo &e) {
            throw EFscException(e.mensagem());
        }
    };
    // The limits 3, 4 and 4 are the positions of cryWinCrypt, httpIndy and xsLibXml2. Each setter
    // looks SSLLib up again, so it may pass through libCustom and is final only after the third
    // call.
    SetSSLCryptLib(r.enumerado(kDFe, QStringLiteral("SSLCryptLib"), Geral.SSLCryptLib, 3));
    SetSSLHttpLib(r.enumerado(kDFe, QStringLiteral("SSLHttpLib"), Geral.SSLHttpLib, 4));
    SetSSLXmlSignLib(r.enumerado(kDFe, QStringLiteral("SSLXmlSignLib"), Geral.SSLXmlSignLib, 4));
    Dados.Geral.FormaEmissao = r.enumerado(s, QStringLiteral("FormaEmissao"), Dados.Geral.FormaEmissao, 8);
    Geral.Salvar = r.logico(s, QStringLiteral("SalvarGer"), Geral.Salvar);
    Dados.Geral.ExibirErroSchema =
        r.logico(s, QStringLiteral("ExibirErroSchema"), Dados.Geral.ExibirErroSchema);
    Dados.Geral.FormatoAlerta = r.texto(s, QStringLiteral("FormatoAlerta"), Dados.Geral.FormatoAlerta);
    Dados.Geral.RetirarAcentos = r.logico(s, QStringLiteral("RetirarAcentos"), Dados.Geral.RetirarAcentos);
    Dados.Geral.RetirarEspacos = r.logico(s, QStringLiteral("RetirarEspacos"), Dados.Geral.RetirarEspacos);
    Dados.Geral.IdentarXML = r.logico(s, QStringLiteral("IdentarXML"), Dados.Geral.IdentarXML);
    Geral.ValidarDigest = r.logico(s, QStringLiteral("ValidarDigest"), Geral.ValidarDigest);

    // Goes through the setter so that the numeric code follows the letters; a state it does not
    // know leaves both unchanged.
    SetUF(r.texto(kDFe, QStringLiteral("UF"), WebServices.UF));
    auto &fuso = Dados.WebServices.TimeZoneConf;
    fuso.Modo = r.enumerado(kDFe, QStringLiteral("TimeZone.Modo"), fuso.Modo, 2);
    fuso.OffsetManual = r.texto(kDFe, QStringLiteral("TimeZone.Str"), fuso.OffsetManual);
    WebServices.ProxyHost = r.texto(kProxy, QStringLiteral("Servidor"), WebServices.ProxyHost);
    WebServices.ProxyPort = r.texto(kProxy, QStringLiteral("Porta"), WebServices.ProxyPort);
    WebServices.ProxyUser = r.texto(kProxy, QStringLiteral("Usuario"), WebServices.ProxyUser);
    // The default is empty, not the current password: decifra expects the encrypted form, and the
    // value in memory is plain text. The other encrypted entries follow the same rule.
    WebServices.ProxyPass =
        decifra(r.texto(kProxy, QStringLiteral("Senha"), {}), kProxy + QStringLiteral("/Senha"));
    Dados.WebServices.Ambiente = r.enumerado(s, QStringLiteral("Ambiente"), Dados.WebServices.Ambiente, 1);
    WebServices.Salvar = r.logico(s, QStringLiteral("SalvarWS"), WebServices.Salvar);
    WebServices.TimeOut = r.inteiro(s, QStringLiteral("Timeout"), WebServices.TimeOut);
    WebServices.TimeOutPorThread =
        r.logico(s, QStringLiteral("TimeoutPorThread"), WebServices.TimeOutPorThread);
    WebServices.Visualizar = r.logico(s, QStringLiteral("Visualizar"), WebServices.Visualizar);
    WebServices.AjustaAguardaConsultaRet =
        r.logico(s, QStringLiteral("AjustaAguardaConsultaRet"), WebServices.AjustaAguardaConsultaRet);
    // Negative numbers are raised to 0 before the cast, because -1 as a 32-bit unsigned would
    // become 4294967295.
    WebServices.AguardarConsultaRet = unsigned(std::max(
        0, r.inteiro(s, QStringLiteral("AguardarConsultaRet"), int(WebServices.AguardarConsultaRet))));
    // Clamped at zero for the same reason, then raised by the setter to its minimum: -5 in the
    // file becomes 0 and ends as 1000.
    SetIntervaloTentativas(unsigned(std::max(
        0, r.inteiro(s, QStringLiteral("IntervaloTentativas"), int(WebServices.IntervaloTentativas)))));
    // A stored 0 or negative count ends as 5.
    SetTentativas(r.inteiro(s, QStringLiteral("Tentativas"), WebServices.Tentativas));
    // 7 is the position of LT_SSHv2, the last member of TSSLType.
    WebServices.SSLType = r.enumerado(s, QStringLiteral("SSLType"), WebServices.SSLType, 7);
    WebServices.QuebradeLinha = r.texto(s, QStringLiteral("QuebradeLinha"), WebServices.QuebradeLinha);

    Certificados.URLPFX = r.texto(kDFe, QStringLiteral("URLPFX"), Certificados.URLPFX);
    Dados.Certificados.ArquivoPFX =
        r.texto(kDFe, QStringLiteral("ArquivoPFX"), Dados.Certificados.ArquivoPFX);
    // Decrypt first, then take the text as bytes, then decode the Base64: the exact reverse of
    // GravarIni.
    Certificados.DadosPFX = QByteArray::fromBase64(
        decifra(r.texto(kDFe, QStringLiteral("DadosPFX"), {}), kDFe + QStringLiteral("/DadosPFX"))
            .toLatin1());
    Dados.Certificados.Senha =
        decifra(r.texto(kDFe, QStringLiteral("Senha"), {}), kDFe + QStringLiteral("/Senha"));
    // The setter removes spaces and changes to upper case, so a serial number typed into the file
    // by hand takes the same form as one set in code.
    SetNumeroSerie(r.texto(kDFe, QStringLiteral("NumeroSerie"), Certificados.NumeroSerie));
    Certificados.VerificarValidade =
        r.logico(kDFe, QStringLiteral("VerificarValidade"), Certificados.VerificarValidade);

    // The folders are taken as written. Blank ones and missing closing slashes are dealt with
    // later, when PathSalvar() and the other readers are called.
    Dados.Arquivos.PathSalvar = r.texto(s, QStringLiteral("PathSalvar"), Dados.Arquivos.PathSalvar);
    Dados.Arquivos.PathSchemas = r.texto(s, QStringLiteral("PathSchemas"), Dados.Arquivos.PathSchemas);
    Arquivos.IniServicos = r.texto(s, QStringLiteral("IniServicos"), Arquivos.IniServicos);
    Dados.Arquivos.Salvar = r.logico(s, QStringLiteral("SalvarArq"), Dados.Arquivos.Salvar);
    Arquivos.AdicionarLiteral = r.logico(s, QStringLiteral("AdicionarLiteral"), Arquivos.AdicionarLiteral);
    Arquivos.SepararPorCNPJ = r.logico(s, QStringLiteral("SepararPorCNPJ"), Arquivos.SepararPorCNPJ);
    Arquivos.SepararPorIE = r.logico(s, QStringLiteral("SepararPorIE"), Arquivos.SepararPorIE);
    Arquivos.SepararPorModelo = r.logico(s, QStringLiteral("SepararPorModelo"), Arquivos.SepararPorModelo);
    Arquivos.SepararPorAno = r.logico(s, QStringLiteral("SepararPorAno"), Arquivos.SepararPorAno);
    // Month before day, as in Assign: a file with month 0 and day 1 ends with both on. In the
    // reverse order the month's setter would switch the day off again.
    SetSepararPorMes(r.logico(s, QStringLiteral("SepararPorMes"), Arquivos.SepararPorMes));
    SetSepararPorDia(r.logico(s, QStringLiteral("SepararPorDia"), Arquivos.SepararPorDia));
    Arquivos.DownloadDFe.PathDownload =
        r.texto(s, QStringLiteral("Download.PathDownload"), Arquivos.DownloadDFe.PathDownload);
    Arquivos.DownloadDFe.SepararPorNome =
        r.logico(s, QStringLiteral("Download.SepararPorNome"), Arquivos.DownloadDFe.SepararPorNome);
    Dados.RespTec.IdCSRT = r.inteiro(s, QStringLiteral("IdCSRT"), Dados.RespTec.IdCSRT);
    Dados.RespTec.CSRT = r.texto(s, QStringLiteral("CSRT"), Dados.RespTec.CSRT);

    // A hand-written "1" becomes "000001" here.
    SetIdCSC(r.texto(s, QStringLiteral("IdCSC"), Dados.Geral.IdCSC));
    // Without a section name, texto would return the empty default and decifra would get that
    // instead of a stored value. The check keeps the current CSC in that case.
    if (!s.isEmpty())
        SetCSC(decifra(r.texto(s, QStringLiteral("CSC"), {}), s + QStringLiteral("/CSC")));
    // A limit of 1 admits two positions, 0 and 1; any other number in the file keeps the current
    // model.
    Dados.Geral.ModeloDF = r.enumerado(s, QStringLiteral("ModeloDF"), Dados.Geral.ModeloDF, 1);
    Dados.Geral.VersaoDF = r.enumerado(s, QStringLiteral("VersaoDF"), Dados.Geral.VersaoDF, 3);
    Geral.AtualizarXMLCancelado =
        r.logico(s, QStringLiteral("AtualizarXMLCancelado"), Geral.AtualizarXMLCancelado);
    Dados.Geral.VersaoQRCode = r.enumerado(s, QStringLiteral("VersaoQRCode"), Dados.Geral.VersaoQRCode, 2);
    Dados.Geral.CamposFatObrigatorios =
        r.logico(s, QStringLiteral("CamposFatObrigatorios"), Dados.Geral.CamposFatObrigatorios);
    // Read from the key that GravarIni uses for this field, with positions 0 to 3 accepted.
    Dados.Geral.ForcarGerarTagRejeicao938 =
        r.enumerado(s, QStringLiteral("TagNT2018005"), Dados.Geral.ForcarGerarTagRejeicao938, 3);
    Dados.Geral.ForcarGerarTagRejeicao906 =
        r.enumerado(s, QStringLiteral("ForcarGerarTagRejeicao906"), Dados.Geral.ForcarGerarTagRejeicao906, 3);
    Arquivos.SalvarEvento = r.logico(s, QStringLiteral("SalvarEvento"), Arquivos.SalvarEvento);
    Dados.Arquivos.SalvarApenasNFeProcessadas =
        r.logico(s, QStringLiteral("SalvarApenasNFeProcessadas"), Dados.Arquivos.SalvarApenasNFeProcessadas);
    Dados.Arquivos.EmissaoPathNFe =
        r.logico(s, QStringLiteral("EmissaoPathNFe"), Dados.Arquivos.EmissaoPathNFe);
    Dados.Arquivos.NormatizarMunicipios =
        r.logico(s, QStringLiteral("NormatizarMunicipios"), Dados.Arquivos.NormatizarMunicipios);
    // The three document folders may stay blank; GetPath then uses PathSalvar() as the base.
    Dados.Arquivos.PathNFe = r.texto(s, QStringLiteral("PathNFe"), Dados.Arquivos.PathNFe);
    Arquivos.PathInu = r.texto(s, QStringLiteral("PathInu"), Arquivos.PathInu);
    Arquivos.PathEvento = r.texto(s, QStringLiteral("PathEvento"), Arquivos.PathEvento);
    Dados.Arquivos.PathArquivoMunicipios =
        r.texto(s, QStringLiteral("PathArquivoMunicipios"), Dados.Arquivos.PathArquivoMunicipios);
}

} // namespace tavil::fiscal
