/*
 * Applies the rules of the fiscal component's settings and works out the folders where its files
 * go. Values pass through setters that keep linked fields in step: the SSL library with its three
 * parts, the state's letters with its code, the day level with the month level. The folder readers
 * fill blank paths with defaults under the program folder and store them. The public path methods
 * choose a base folder and a literal, then hand over to GetPath, which adds the levels and creates
 * the folder. The service-address table is loaded last, since its default file name depends on
 * ResourceName.
 */
#include "fiscal/webservices/configuracoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/webservices/fsc_dfe.h"
#include "fiscal/webservices/tabela_servicos.h"
#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

// Ties one library choice to the three parts it implies. SetSSLLib reads a row from left to right,
// recalculaSSLLib from the parts back to the library.
struct Preset
{
    TSSLLib lib;
    TSSLCryptLib cry;
    TSSLHttpLib http;
    TSSLXmlSignLib xs;
};

// There is no row for libCustom, which means "no row matches". The three parts must differ from
// row to row, because recalculaSSLLib takes the first match.
constexpr Preset kPresets[] = {
    {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2},
    {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libCapicomDelphiSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy,
     TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
};

// Empty text stays empty: adding a slash to it would turn "no folder" into the root folder.
QString comBarra(const QString &pasta)
{
    QString p = pasta.trimmed();
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString pastaPrograma()
{
    return comBarra(platform::programFolder());
}

// An empty level adds no folder but still leaves the path with its closing slash.
QString acrescenta(const QString &path, const QString &nivel)
{
    return comBarra(path) + nivel;
}

} // namespace

// Dados is held by reference, so the settings passed in must outlive this object. The state's
// letters are derived from the stored code; a code without a state falls back to SP and 35,
// written to both places so that they agree.
TConfiguracoes::TConfiguracoes(TConfiguracoesNFe &dados, const TFscDFe *owner) : Dados(dados), m_owner(owner)
{
    WebServices.UF = CodigoUFToUF(Dados.WebServices.UFCodigo);
    if (WebServices.UF.isEmpty()) {
        WebServices.UF = QStringLiteral("SP");
        Dados.WebServices.UFCodigo = 35;
    }
}

void TConfiguracoes::SetSSLLib(TSSLLib valor)
{
    // Recalculation is held off while the three parts change one by one; otherwise each setter
    // would look up a half-changed combination. libCustom matches no row, so the parts then stay
    // as they were.
    m_recalculaSSLLib = false;
    for (const Preset &p : kPresets) {
        if (p.lib == valor) {
            SetSSLCryptLib(p.cry);
            SetSSLHttpLib(p.http);
            SetSSLXmlSignLib(p.xs);
        }
    }
    m_recalculaSSLLib = true;
    Geral.SSLLib = valor;
}

void TConfiguracoes::SetSSLCryptLib(TSSLCryptLib valor)
{
    Geral.SSLCryptLib = valor;
    recalculaSSLLib();
}

void TConfiguracoes::SetSSLHttpLib(TSSLHttpLib valor)
{
    Geral.SSLHttpLib = valor;
    recalculaSSLLib();
}

void TConfiguracoes::SetSSLXmlSignLib(TSSLXmlSignLib valor)
{
    Geral.SSLXmlSignLib = valor;
    recalculaSSLLib();
}

// Finds the library from its parts. cryOpenSSL, httpOpenSSL and xsLibXml2 give libOpenSSL;
// changing only the HTTP part to httpIndy leaves no matching row and gives libCustom.
void TConfiguracoes::recalculaSSLLib()
{
    if (!m_recalculaSSLLib)
        return;
    Geral.SSLLib = TSSLLib::libCustom;
    for (const Preset &p : kPresets) {
        if (p.cry == Geral.SSLCryptLib && p.http == Geral.SSLHttpLib && p.xs == Geral.SSLXmlSignLib) {
            Geral.SSLLib = p.lib;
            return;
        }
    }
}

// The letters and the code change together or not at all, so an unknown state keeps the previous
// pair.
void TConfiguracoes::SetUF(const QString &uf)
{
    const int codigo = UFToCodigoUF(uf);
    if (codigo <= 0)
        return;
    WebServices.UF = uf;
    Dados.WebServices.UFCodigo = codigo;
}

void TConfiguracoes::SetTentativas(int valor)
{
    // Zero or a negative count becomes 5, not 1.
    WebServices.Tentativas = valor > 0 ? valor : 5;
}

void TConfiguracoes::SetIntervaloTentativas(unsigned valor)
{
    // 1000 is the lower limit: 200 becomes 1000, 3000 stays. The parameter is unsigned, so a
    // caller with a signed number must clamp it at zero first, as LerIni does.
    WebServices.IntervaloTentativas = valor > 1000 ? valor : 1000;
}

// Brings a serial number copied with spaces to one form: "12 ab 3f" becomes "12AB3F".
void TConfiguracoes::SetNumeroSerie(const QString &valor)
{
    QString s = valor;
    s.remove(QLatin1Char(' '));
    Certificados.NumeroSerie = s.toUpper().trimmed();
}

// Pads the number to six digits: "1" becomes "000001", and text that is not a number becomes
// "000000". A value equal to the current one returns early and is not reformatted.
void TConfiguracoes::SetIdCSC(const QString &valor)
{
    if (valor == Dados.Geral.IdCSC)
        return;
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    Dados.Geral.IdCSC = QStringLiteral("%1").arg(ok ? n : 0, 6, 10, QLatin1Char('0'));
}

void TConfiguracoes::SetCSC(const QString &valor)
{
    if (valor != Dados.Geral.CSC)
        Dados.Geral.CSC = valor.trimmed();
}

// Together with SetSepararPorDia this keeps one rule: separation by day implies separation by
// month. GetPath relies on it, since it adds the day only inside the month's branch.
void TConfiguracoes::SetSepararPorMes(bool valor)
{
    Arquivos.SepararPorMes = valor;
    if (!valor)
        Arquivos.SepararPorDia = false;
}

void TConfiguracoes::SetSepararPorDia(bool valor)
{
    Arquivos.SepararPorDia = valor;
    if (valor)
        Arquivos.SepararPorMes = true;
}

// Gives the numeric code, 1 for production and 2 for anything else. GravarIni stores the enum's
// position instead, so the two numbers must not be mixed.
int TConfiguracoes::AmbienteCodigo() const
{
    return Dados.WebServices.Ambiente == TfscTipoAmbiente::taProducao ? 1 : 2;
}

int TConfiguracoes::ModeloDFCodigo() const
{
    return Dados.Geral.ModeloDF == TfscModeloDF::moNFCe ? 65 : 55;
}

// Reading also writes: a blank folder is replaced in Dados by the default, and the closing slash
// is added there. That is why this reader and the next two are not const.
QString TConfiguracoes::PathSalvar()
{
    if (Dados.Arquivos.PathSalvar.trimmed().isEmpty())
        Dados.Arquivos.PathSalvar = pastaPrograma() + QStringLiteral("Docs");
    Dados.Arquivos.PathSalvar = comBarra(Dados.Arquivos.PathSalvar);
    return Dados.Arquivos.PathSalvar;
}

QString TConfiguracoes::PathSchemas()
{
    if (Dados.Arquivos.PathSchemas.trimmed().isEmpty())
        Dados.Arquivos.PathSchemas = pastaPrograma() + QStringLiteral("Schemas");
    Dados.Arquivos.PathSchemas = comBarra(Dados.Arquivos.PathSchemas);
    return Dados.Arquivos.PathSchemas;
}

// The default name is fixed at the first read. Changing ResourceName afterwards has no effect on
// it, so ResourceName must be set before.
QString TConfiguracoes::IniServicos()
{
    if (Arquivos.IniServicos.trimmed().isEmpty())
        Arquivos.IniServicos = pastaPrograma() + WebServices.ResourceName + QStringLiteral(".ini");
    return Arquivos.IniServicos;
}

// Without an owner there is no model word, and the result is empty.
QString TConfiguracoes::nomeModelo() const
{
    return m_owner ? m_owner->GetNomeModeloDFe() : QString();
}

QString TConfiguracoes::cnpjCertificado() const
{
    return m_owner ? m_owner->CNPJCertificadoCarregado() : QString();
}

// The source is not const because reading its folders may fill in their defaults there as well.
void TConfiguracoes::Assign(TConfiguracoes &origem, bool comRespTec)
{
    if (&origem == this)
        return;
    const TConfiguracoesNFe &de = origem.Dados;
    // General part.
    SetSSLLib(origem.Geral.SSLLib);
    // The parts come after the library, since SetSSLLib overwrites them with a preset. Each call
    // looks the library up again, so a mixed set in the source ends as libCustom here.
    SetSSLCryptLib(origem.Geral.SSLCryptLib);
    SetSSLHttpLib(origem.Geral.SSLHttpLib);
    SetSSLXmlSignLib(origem.Geral.SSLXmlSignLib);
    Dados.Geral.FormaEmissao = de.Geral.FormaEmissao;
    Geral.Salvar = origem.Geral.Salvar;
    Dados.Geral.ExibirErroSchema = de.Geral.ExibirErroSchema;
    Dados.Geral.FormatoAlerta = FormatoAlertaEmUso(de.Geral.FormatoAlerta);
    Dados.Geral.RetirarAcentos = de.Geral.RetirarAcentos;
    Dados.Geral.RetirarEspacos = de.Geral.RetirarEspacos;
    Geral.ValidarDigest = origem.Geral.ValidarDigest;
    Dados.Geral.ModeloDF = de.Geral.ModeloDF;
    Dados.Geral.VersaoDF = de.Geral.VersaoDF;
    Geral.AtualizarXMLCancelado = origem.Geral.AtualizarXMLCancelado;
    SetIdCSC(de.Geral.IdCSC);
    SetCSC(de.Geral.CSC);
    Dados.Geral.VersaoQRCode = de.Geral.VersaoQRCode;
    Dados.Geral.CamposFatObrigatorios = de.Geral.CamposFatObrigatorios;
    Dados.Geral.ForcarGerarTagRejeicao938 = de.Geral.ForcarGerarTagRejeicao938;
    Dados.Geral.ForcarGerarTagRejeicao906 = de.Geral.ForcarGerarTagRejeicao906;
    // Web services.
    WebServices.ResourceName = origem.WebServices.ResourceName;
    WebServices.Visualizar = origem.WebServices.Visualizar;
    // A state unknown to SetUF leaves this object's own state in place.
    SetUF(origem.WebServices.UF);
    Dados.WebServices.Ambiente = de.WebServices.Ambiente;
    WebServices.ProxyHost = origem.WebServices.ProxyHost;
    WebServices.ProxyPort = origem.WebServices.ProxyPort;
    WebServices.ProxyUser = origem.WebServices.ProxyUser;
    WebServices.ProxyPass = origem.WebServices.ProxyPass;
    WebServices.AguardarConsultaRet = origem.WebServices.AguardarConsultaRet;
    SetTentativas(origem.WebServices.Tentativas);
    SetIntervaloTentativas(origem.WebServices.IntervaloTentativas);
    WebServices.AjustaAguardaConsultaRet = origem.WebServices.AjustaAguardaConsultaRet;
    WebServices.Salvar = origem.WebServices.Salvar;
    WebServices.QuebradeLinha = origem.WebServices.QuebradeLinha;
    WebServices.SSLType = origem.WebServices.SSLType;
    WebServices.TimeOut = origem.WebServices.TimeOut;
    WebServices.TimeOutPorThread = origem.WebServices.TimeOutPorThread;
    WebServices.Params = origem.WebServices.Params;
    Dados.WebServices.TimeZoneConf = de.WebServices.TimeZoneConf;
    // Certificates.
    Certificados.DadosPFX = origem.Certificados.DadosPFX;
    Dados.Certificados.Senha = de.Certificados.Senha;
    SetNumeroSerie(origem.Certificados.NumeroSerie);
    Dados.Certificados.ArquivoPFX = de.Certificados.ArquivoPFX;
    Certificados.URLPFX = origem.Certificados.URLPFX;
    // Files.
    Dados.Arquivos.PathSalvar = origem.PathSalvar();
    // Taken through the reader, so a blank folder in the source arrives as a full path with its
    // closing slash.
    Dados.Arquivos.PathSchemas = origem.PathSchemas();
    Arquivos.IniServicos = origem.IniServicos();
    Dados.Arquivos.Salvar = de.Arquivos.Salvar;
    Arquivos.AdicionarLiteral = origem.Arquivos.AdicionarLiteral;
    Arquivos.SepararPorCNPJ = origem.Arquivos.SepararPorCNPJ;
    Arquivos.SepararPorIE = origem.Arquivos.SepararPorIE;
    Arquivos.SepararPorModelo = origem.Arquivos.SepararPorModelo;
    // Month goes before day. If the source has day on and month off, this order ends with both on;
    // the reverse order would switch both off.
    SetSepararPorMes(origem.Arquivos.SepararPorMes);
    SetSepararPorDia(origem.Arquivos.SepararPorDia);
    Arquivos.DownloadDFe = origem.Arquivos.DownloadDFe;
    Arquivos.OrdenacaoPath = origem.Arquivos.OrdenacaoPath;
    Dados.Arquivos.EmissaoPathNFe = de.Arquivos.EmissaoPathNFe;
    Arquivos.SalvarEvento = origem.Arquivos.SalvarEvento;
    Dados.Arquivos.SalvarApenasNFeProcessadas = de.Arquivos.SalvarApenasNFeProcessadas;
    Dados.Arquivos.NormatizarMunicipios = de.Arquivos.NormatizarMunicipios;
    Dados.Arquivos.PathNFe = de.Arquivos.PathNFe;
    Arquivos.PathInu = origem.Arquivos.PathInu;
    Arquivos.PathEvento = origem.Arquivos.PathEvento;
    Dados.Arquivos.PathArquivoMunicipios = de.Arquivos.PathArquivoMunicipios;
    if (comRespTec)
        Dados.RespTec = de.RespTec;
}

// Starts from the base folder and adds one level for each entry of the order. With base
// "/srv/nfe", separation by CNPJ and by month, CNPJ digits 12345678000195 and July 2024, the
// result is "/srv/nfe/12345678000195/202407".
QString TConfiguracoes::GetPath(const QString &path, const QString &literal, const QString &cnpj,
                                const QString &ie, platform::TDateTime data, const QString &modeloDescr,
                                bool semModeloPadrao)
{
    QString dir = path.trimmed().isEmpty() ? PathSalvar() : path;
    // A reference, so an order built below stays in the settings and serves later calls. An order
    // that is already filled is used as it stands.
    auto &ordem = Arquivos.OrdenacaoPath;
    if (ordem.empty()) {
        if (Arquivos.SepararPorCNPJ)
            ordem.push_back(TTagOrdenacaoPath::opCNPJ);
        if (Arquivos.SepararPorIE)
            ordem.push_back(TTagOrdenacaoPath::opIE);
        if (Arquivos.SepararPorModelo)
            ordem.push_back(TTagOrdenacaoPath::opModelo);
        if (Arquivos.SepararPorAno || Arquivos.SepararPorMes || Arquivos.SepararPorDia)
            ordem.push_back(TTagOrdenacaoPath::opData);
        if (Arquivos.AdicionarLiteral)
            ordem.push_back(TTagOrdenacaoPath::opLiteral);
    }
    for (const TTagOrdenacaoPath item : ordem) {
        switch (item) {
        case TTagOrdenacaoPath::opCNPJ: {
            // The certificate's CNPJ stands in when the caller gives none; if that has no digits
            // either, the level is left out.
            QString digitos = shared::ApenasNumeros(cnpj);
            if (digitos.isEmpty())
                digitos = shared::ApenasNumeros(cnpjCertificado());
            if (!digitos.isEmpty())
                dir = acrescenta(dir, digitos);
            break;
        }
        case TTagOrdenacaoPath::opModelo:
            // The caller's text is used when it is filled, when there is no owner to ask, or when
            // the caller has refused the default; otherwise the component's model word is used.
            dir = acrescenta(dir, !modeloDescr.isEmpty() || !m_owner || semModeloPadrao ? modeloDescr
                                                                                        : nomeModelo());
            break;
        case TTagOrdenacaoPath::opData: {
            // A zero date means today.
            const QDate dia = data.isZero() ? QDate::currentDate() : data.date();
            if (Arquivos.SepararPorAno)
                dir = acrescenta(dir, dia.toString(QStringLiteral("yyyy")));
            if (Arquivos.SepararPorMes) {
                // Under a year folder the month needs only "07"; without one it carries the year,
                // "202407", so that the same month of two years does not share a folder.
                dir = acrescenta(dir, dia.toString(Arquivos.SepararPorAno ? QStringLiteral("MM")
                                                                          : QStringLiteral("yyyyMM")));
                if (Arquivos.SepararPorDia)
                    dir = acrescenta(dir, dia.toString(QStringLiteral("dd")));
            }
            break;
        }
        case TTagOrdenacaoPath::opLiteral: {
            // The closing slashes are cut before the comparison, so a base of "/srv/Inu/" counts
            // as ending in "Inu" and does not become "/srv/Inu/Inu".
            QString semBarra = dir;
            while (semBarra.endsWith(QLatin1Char('/')))
                semBarra.chop(1);
            if (!literal.isEmpty() && !semBarra.endsWith(literal))
                dir = acrescenta(dir, literal);
            break;
        }
        case TTagOrdenacaoPath::opIE: {
            const QString digitos = shared::ApenasNumeros(ie);
            if (!digitos.isEmpty())
                dir = acrescenta(dir, digitos);
            break;
        }
        case TTagOrdenacaoPath::opNenhum:
            break;
        }
    }
    // The closing slash depends on the last step: a level with text ends without one, while an
    // untouched PathSalvar() keeps it.
    QDir().mkpath(dir);
    return dir;
}

// The same word goes in as literal and as model level. When the two are neighbours in the order,
// GetPath's check on the ending keeps the word from appearing twice in a row.
QString TConfiguracoes::GetPathNFe(platform::TDateTime data, const QString &cnpj, const QString &ie,
                                   int modelo)
{
    QString texto;
    if (modelo == 0)
        texto = m_owner ? nomeModelo() : QStringLiteral("NFe");
    else if (modelo == 55)
        texto = QStringLiteral("NFe");
    else if (modelo == 65)
        texto = QStringLiteral("NFCe");
    // The model text is decided here: another model number gives an empty model level and no literal.
    return GetPath(Dados.Arquivos.PathNFe, texto, cnpj, ie, data, texto, true);
}

QString TConfiguracoes::GetPathInu(const QString &cnpj, const QString &ie)
{
    return GetPath(Arquivos.PathInu, QStringLiteral("Inu"), cnpj, ie);
}

// Adds the event type as the last level, below everything GetPath has added, and only when
// literals are on. The folder is created here because GetPath has created only its parent.
QString TConfiguracoes::comEvento(const QString &pasta, TfscTpEvento tipoEvento)
{
    QString dir = pasta;
    if (Arquivos.AdicionarLiteral)
        dir = acrescenta(dir, TpEventoToStr(tipoEvento));
    QDir().mkpath(dir);
    return dir;
}

QString TConfiguracoes::GetPathEvento(TfscTpEvento tipoEvento, const QString &cnpj, const QString &ie,
                                      platform::TDateTime data)
{
    return comEvento(GetPath(Arquivos.PathEvento, QStringLiteral("Evento"), cnpj, ie, data), tipoEvento);
}

// Gives the base for downloads, optionally with a folder per name. A blank download folder takes
// the value of PathSalvar() and keeps it from then on.
QString TConfiguracoes::baseDownload(const QString &xNome)
{
    if (Arquivos.DownloadDFe.PathDownload.isEmpty())
        Arquivos.DownloadDFe.PathDownload = PathSalvar();
    if (!Arquivos.DownloadDFe.SepararPorNome || xNome.isEmpty())
        return Arquivos.DownloadDFe.PathDownload;
    // Only ASCII letters and digits go into the folder name: "Açaí & Cia 2" becomes "AaCia2". If
    // nothing is left, the download folder itself is used.
    QString nome;
    for (const QChar c : xNome) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            nome += c;
    }
    return acrescenta(Arquivos.DownloadDFe.PathDownload, nome);
}

QString TConfiguracoes::GetPathDownload(const QString &xNome, const QString &cnpj, const QString &ie,
                                        platform::TDateTime data)
{
    return GetPath(baseDownload(xNome), QStringLiteral("Down"), cnpj, ie, data);
}

QString TConfiguracoes::GetPathDownloadEvento(TfscTpEvento tipoEvento, const QString &xNome,
                                              const QString &cnpj, const QString &ie,
                                              platform::TDateTime data)
{
    return comEvento(GetPath(baseDownload(xNome), QStringLiteral("Evento"), cnpj, ie, data), tipoEvento);
}

// GravarIni and LerIni do not touch the three values set here, so they have to be read from the
// machine's file separately.
void TConfiguracoes::LerConfiguracaoMaquina(platform::IniFile &tavilIni)
{
    const QString secao = QStringLiteral("FISCAL");
    QString cas = tavilIni.ReadString(secao, QStringLiteral("CA_BUNDLE")).trimmed();
    if (cas.isEmpty()) {
        const QString padrao = pastaPrograma() + QStringLiteral("certificados/icp-brasil.pem");
        // The default is used only when the file is there; otherwise the field stays empty. A
        // configured name is kept without that check.
        cas = QFileInfo::exists(padrao) ? padrao : QString();
    } else if (QFileInfo(cas).isRelative()) {
        cas = pastaPrograma() + cas;
    }
    WebServices.ArquivoCAs = cas;
    Certificados.ModuloPKCS11 = tavilIni.ReadString(secao, QStringLiteral("PKCS11_MODULO")).trimmed();
    WebServices.LegacyServerConnect = tavilIni.ReadBool(secao, QStringLiteral("TLS_LEGADO"), false);
}

// A file that is missing, cannot be opened or has no bytes leads to the built-in table for
// ResourceName.
void TConfiguracoes::LerParamsWebServices()
{
    const QString arquivo = IniServicos().trimmed();
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            if (!bytes.isEmpty()) {
                WebServices.Params = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
                return;
            }
        }
    }
    WebServices.Params = TabelaServicosEmbutida(WebServices.ResourceName).split(QLatin1Char('\n'));
}

// Unlike LerParamsWebServices, this has no fallback: a file that cannot be opened raises the error
// and leaves Params unchanged, while an empty file is accepted.
void TConfiguracoes::LerParams(const QString &nomeArqParams)
{
    QFile f(nomeArqParams);
    if (!QFileInfo::exists(nomeArqParams) || !f.open(QIODevice::ReadOnly))
        throw EFscException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + nomeArqParams);
    WebServices.Params = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
}

} // namespace tavil::fiscal
