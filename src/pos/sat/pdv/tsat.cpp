// The frame of every SAT operation of the point of sale: the station's settings, one component per
// operation, the answer handler with its stored answer, the messages and the status query.
#include "pos/sat/pdv/tsat.h"

#include <QDir>

#include "fiscal/webservices/integrador.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "pos/sat/sat.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/station_files.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::sat {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The makers' libraries by model, under the program folder (the Linux build of each maker's library
// keeps the folder of its Windows one, with a ".so" name).
struct BibliotecaModelo
{
    // `modelo` is compared whole and with its case, which keeps "Elgin" apart from "Elgin II";
    // `caminho` is relative to the program folder.
    const char *modelo;
    const char *caminho;
};
constexpr BibliotecaModelo kBibliotecas[] = {
    {"Bematech", "BemaSAT32.so"},        {"Control ID", "sat/control id/SAT.so"},
    {"Daruma", "sat/daruma/dllsat.so"},  {"Dimep", "sat/dimep/dllsat.so"},
    {"Elgin", "sat/elgin/dllsat.so"},    {"Elgin II", "sat/elgin II/dllsat.so"},
    {"Emulador", "sat/emulador/SAT.so"}, {"Epson", "sat/epson/GERSAT.so"},
    {"Gertec", "sat/gertec/GERSAT.so"},  {"Kryptus", "sat/kryptus/SAT.so"},
    {"Nitere", "sat/nitere/dllsat.so"},  {"Smart Elgin", "sat/smart elgin/dllsat.so"},
    {"Sweda", "sat/sweda/SATDLL.so"},    {"Tanca", "sat/tanca/SAT.so"},
    {"Urano", "sat/urano/SAT.so"},
};

// CNPJs of test issuers, kept as bare digits because EmitenteProducao strips the punctuation
// before it searches here.
const QStringList kEmitentesTeste = {
    QStringLiteral("11111111111111"), QStringLiteral("08723218000186"), QStringLiteral("61099008000141"),
    QStringLiteral("88979042000167"), QStringLiteral("53485215000106"), QStringLiteral("05761098000113"),
    QStringLiteral("82373077000171"), QStringLiteral("03654119000176"), QStringLiteral("14200166000166"),
    QStringLiteral("45170289000125"), QStringLiteral("30146465000116")};

} // namespace

// Fields are taken by position, so the order of `campos` is the order of the text and must not be
// rearranged. Clearing first matters for a short answer: the fields it lacks stay cleared instead
// of keeping the previous query's values. Fields beyond the 23rd are ignored.
void TSatStatusOperacional::LeStatusOperacional(const QString &texto)
{
    LimpaStatusOperacional();
    const QStringList c = texto.split(QLatin1Char('|'));
    QString *campos[] = {&NSerie,         &Tipo_Lan,        &Lan_Ip,         &Lan_Mac,    &Lan_Mask,
                         &Lan_Gw,         &Lan_Dns_1,       &Lan_Dns_2,      &Status_Lan, &Nivel_Bateria,
                         &Mt_Total,       &Mt_Usada,        &Dh_Atual,       &Ver_Sb,     &Ver_Layout,
                         &Ultimo_CFe_Sat, &Lista_Inicial,   &Lista_Final,    &Dh_CFe,     &Dh_Ultima,
                         &Cert_Emissao,   &Cert_Vencimento, &Estado_Operacao};
    for (int i = 0; i < 23 && i < c.size(); ++i)
        *campos[i] = c.at(i).trimmed();
}

QString PastaSatEmitidos()
{
    // cleanPath removes the doubled slash that appears when the base folder already ends in one.
    return QDir::cleanPath(shared::PastaXML() + QStringLiteral("/sat/log/emitidos"));
}

QString PastaSatCancelados()
{
    return QDir::cleanPath(shared::PastaXML() + QStringLiteral("/sat/log/cancelados"));
}

// Takes its settings from TCFeDados once, so later changes there do not reach this object. The
// connection is kept by address and must outlive it.
TSat::TSat(int caixa, platform::db::Connection *pConnection)
    : iNumCaixa(caixa), m_conexao(&shared::ConexaoOuPrincipal(pConnection))
{
    sArquivoIni = TCFeDados::sArquivoIni.isEmpty() ? ArquivoIniEstacao() : TCFeDados::sArquivoIni;
    // Falls back on the station file resolved just above, so these two assignments cannot trade
    // places.
    sArquivoIniEmpresa =
        TCFeDados::sArquivoIniEmpresa.isEmpty() ? sArquivoIni : TCFeDados::sArquivoIniEmpresa;
    bSatLocal = TCFeDados::bSatLocal;
    sSatLayout = TCFeDados::sSatLayout.isEmpty() ? QStringLiteral("0,07") : TCFeDados::sSatLayout;
}

TSat::~TSat() = default;

QString TSat::LeEstacao(const QString &secao, const QString &chave, const QString &padrao)
{
    platform::IniFile ini(sArquivoIni);
    return ini.ReadString(secao, chave, padrao);
}

QString TSat::LeEmpresa(const QString &secao, const QString &chave, const QString &padrao)
{
    platform::IniFile ini(sArquivoIniEmpresa);
    return ini.ReadString(secao, chave, padrao);
}

// FechaAguarde is optional; with none set this does nothing.
void TSat::Aguarde()
{
    if (FechaAguarde)
        FechaAguarde();
}

// A path stored for the model under SAT_BIBLIOTECAS wins over the built-in table, so a station can
// point to another library without a new build. An unknown model gives an empty text. Relative
// paths start at the program folder, so "Epson" becomes that folder plus "sat/epson/GERSAT.so";
// absolute ones stay as they are.
QString TSat::BibliotecaDoModelo(const QString &sModelo)
{
    const QString trocada = LeEstacao(QStringLiteral("SAT_BIBLIOTECAS"), sModelo).trimmed();
    QString caminho = trocada;
    if (caminho.isEmpty()) {
        for (const BibliotecaModelo &b : kBibliotecas)
            if (sModelo == QLatin1String(b.modelo))
                caminho = QString::fromUtf8(b.caminho);
    }
    if (caminho.isEmpty())
        return {};
    if (QDir::isRelativePath(caminho))
        caminho = QDir(platform::programFolder()).filePath(caminho);
    return caminho;
}

// Picks one of three ways to the device from the model's name: without "MFe", the model's library;
// exactly "DLL MFe", the library in the DLL key; any other name containing "MFe", the integrador,
// which works through an input and an output folder.
void TSat::ConfiguraComponenteSat(TFscSAT &componente)
{
    const QString dll = LeEstacao(QStringLiteral("SAT"), QStringLiteral("DLL")).trimmed();
    const QString modelo = LeEstacao(QStringLiteral("SAT"), QStringLiteral("MODELO")).trimmed();
    componente.Config.setEhUTF8(true);
    const QString biblioteca = BibliotecaDoModelo(modelo);
    if (!biblioteca.isEmpty())
        componente.setNomeDLL(biblioteca);
    componente.ValidarNumeroSessaoResposta = true;
    componente.TempoLimiteResposta = TempoLimiteResposta;
    if (!modelo.contains(QLatin1String("MFe"))) {
        componente.setModelo(TFscSATModelo::satDinamico_stdcall);
        componente.Config.setEhUTF8(true);
    } else if (modelo == QLatin1String("DLL MFe")) {
        // This way has no table to fall back on, so an empty path stops here with a message that
        // tells the user which key to fill in.
        if (dll.isEmpty())
            throw ESat(QStringLiteral("O caminho da biblioteca do MFe não foi informado.\r\nInforme-o nas "
                                      "configurações do SAT (tavilcfe.ini, seção SAT, chave DLL)."));
        componente.setModelo(TFscSATModelo::satDinamico_stdcall);
        componente.setNomeDLL(QDir::isRelativePath(dll) ? QDir(platform::programFolder()).filePath(dll)
                                                        : dll);
        componente.ArqLOG = QDir(platform::programFolder()).filePath(QStringLiteral("ArqLog.txt"));
    } else {
        auto integrador = std::make_shared<fiscal::TFscIntegrador>();
        integrador->ComandoIntegrador().SetPastaInput(
            LeEmpresa(QStringLiteral("MFE"), QStringLiteral("INPUT")));
        integrador->ComandoIntegrador().SetPastaOutput(
            LeEmpresa(QStringLiteral("MFE"), QStringLiteral("OUTPUT")));
        integrador->ComandoIntegrador().Timeout = 30;
        // The component receives only a raw pointer, so the map holds the owning reference;
        // without it the integrador would be destroyed at the end of this block. The component's
        // address is the key that LiberaComponenteSat later erases.
        m_integradores[&componente] = integrador;
        componente.setIntegrador(integrador.get());
        componente.setModelo(TFscSATModelo::mfe_Integrador_XML);
        // Reverses the UTF-8 setting made before the branches, so it has to come after it.
        componente.Config.setEhUTF8(false);
        componente.Config.PaginaDeCodigo = 0;
    }
}

// The activation code's handler and the configuration must be in place before Inicializar. The
// handler captures this object, so the component must not outlive it; give it back through
// LiberaComponenteSat.
std::unique_ptr<TFscSAT> TSat::CriaComponenteSat()
{
    auto componente = std::make_unique<TFscSAT>();
    componente->OnGetcodigoDeAtivacao = [this](QByteArray &chave) { LeCodigoAtivacao(chave); };
    ConfiguraComponenteSat(*componente);
    componente->Inicializar();
    componente->OnGetNumeroSessao = nullptr;
    return componente;
}

// Accepts an empty pointer, which is what the error paths hold when creation itself failed.
// DesInicializar runs while the integrador still exists, and the map entry goes before the reset
// because its key is the component's address.
void TSat::LiberaComponenteSat(std::unique_ptr<TFscSAT> &componente)
{
    if (!componente)
        return;
    componente->DesInicializar();
    m_integradores.erase(componente.get());
    componente.reset();
}

// The first code that is not empty wins: the one given for this call, then the station's, then the
// installation's default.
void TSat::LeCodigoAtivacao(QByteArray &chave)
{
    QString codigo = sCodigoAtivacaoDaChamada;
    if (codigo.isEmpty())
        codigo = LeEstacao(QStringLiteral("SAT"), QStringLiteral("CODIGOATIVACAO"));
    if (codigo.isEmpty())
        codigo =
            shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"), QStringLiteral("CODIGO_ATIVACAO_PADRAO"));
    chave = codigo.toLatin1();
}

void TSat::AdicionaMensagemSat(const QString &sTexto)
{
    if (!MensagemSat.isEmpty())
        MensagemSat += QStringLiteral("\r\r");
    MensagemSat += sTexto;
}

// With its own device the station shows the text at once; otherwise it is gathered in MensagemSat,
// separated by blank lines, and the message kind is lost.
void TSat::Mensagem(const QString &sTexto, MessageKind tipo)
{
    if (bSatLocal)
        shared::MostraMensagem(sTexto, tipo);
    else
        AdicionaMensagemSat(sTexto);
}

// Silent when both parts are blank, and the dash appears only between two filled ones: "100" and
// "Aviso" give "100 - Aviso", "100" alone gives "100".
void TSat::MostraMensagemSefaz(const QString &sCodigo, const QString &sMensagem)
{
    const QString c = sCodigo.trimmed(), m = sMensagem.trimmed();
    if (c.isEmpty() && m.isEmpty())
        return;
    QString texto = QStringLiteral("Atenção! Mensagem retornada pela SEFAZ:\r\r") + c;
    if (!c.isEmpty() && !m.isEmpty())
        texto += QStringLiteral(" - ");
    Mensagem(texto + m, MessageKind::Warning);
}

bool TSat::EmitenteProducao(const QString &sCNPJ)
{
    return !kEmitentesTeste.contains(shared::ApenasNumeros(sCNPJ));
}

// Reads the answer's fields by position. Sales (06000) and cancellations (07000) carry an alert
// code at 2, which moves the message to 3 and SEFAZ's pair to 4 and 5; the other operations have
// them at 2, 3 and 4. The result tells whether the code at 1 is the expected one.
bool TSat::TrataRetornoSat(const QString &sCodigoEsperado, const QString &sRetorno, TFscSAT *componente,
                           int iIDNFVenda, bool bMostraSucesso)
{
    // The added bar guarantees at least two fields, even for an empty answer.
    QStringList campos = (sRetorno + QLatin1Char('|')).split(QLatin1Char('|'));
    for (QString &c : campos)
        c = c.trimmed();
    const bool documento =
        sCodigoEsperado == QLatin1String("06000") || sCodigoEsperado == QLatin1String("07000");
    const auto campo = [&](int i) { return i < campos.size() ? campos.at(i) : QString(); };
    const QString codigo = campo(1);
    const QString alerta = documento ? campo(2) : QString();
    const QString mensagem = documento ? campo(3) : campo(2);
    const QString codigoSefaz = documento ? campo(4) : campo(3);
    const QString mensagemSefaz = documento ? campo(5) : campo(4);

    // Stored before success is judged, so refused sales and cancellations reach the storing
    // routines too. They receive the component, so the caller must release it only after this
    // method.
    if (sCodigoEsperado == QLatin1String("06000"))
        GravaRetornoVenda(campos, componente, iIDNFVenda);
    else if (sCodigoEsperado == QLatin1String("07000"))
        GravaRetornoCancelamento(campos, componente, iIDNFVenda);

    // An operation expecting 04000 also succeeds with 04006, the code whose answer brings a CSR.
    const bool sucesso = codigo == sCodigoEsperado ||
                         (sCodigoEsperado == QLatin1String("04000") && codigo == QLatin1String("04006"));
    if (!sucesso) {
        QString texto;
        // With neither code nor message there is nothing to quote. For documents an alert other
        // than "0000" is added in brackets: 06001 with alert 0001 reads "06001 (0001) - " and the
        // message.
        if (codigo.isEmpty() && mensagem.isEmpty())
            texto = QStringLiteral("Sem retorno do SAT. Tente novamente.");
        else if (!documento || alerta == QLatin1String("0000"))
            texto = codigo + QStringLiteral(" - ") + mensagem;
        else
            texto = codigo + QStringLiteral(" (") + alerta + QStringLiteral(") - ") + mensagem;
        Mensagem(texto, MessageKind::Error);
    } else {
        if (codigo == QLatin1String("04006"))
            CSR = QStringList{campo(5)};
        // The status begins at field 5, after the common fields; it is joined again because
        // LeStatusOperacional does its own split and counts from zero.
        if (sCodigoEsperado == QLatin1String("10000"))
            StatusOperacional.LeStatusOperacional(campos.mid(5).join(QLatin1Char('|')));
        if (bMostraSucesso)
            Mensagem(codigo + QStringLiteral(" - ") + mensagem, MessageKind::Information);
    }
    // Outside the success test, because SEFAZ's message can come with an accepted operation as
    // well.
    MostraMensagemSefaz(codigoSefaz, mensagemSefaz);
    return sucesso;
}

bool TSat::ConsultarStatusOperacional(bool bMostrarMsgSucesso)
{
    // Cleared before anything can fail, so a failed query does not leave the previous status
    // looking current.
    StatusOperacional.LimpaStatusOperacional();
    std::unique_ptr<TFscSAT> componente;
    QString retorno;
    try {
        componente = CriaComponenteSat();
        retorno = componente->ConsultarStatusOperacional();
    } catch (const EFscSATErro &e) {
        LiberaComponenteSat(componente);
        Mensagem(e.Mensagem(), MessageKind::Error);
        return false;
    } catch (const ESat &e) {
        LiberaComponenteSat(componente);
        Mensagem(e.mensagem(), MessageKind::Error);
        return false;
    }
    // Released before the answer is handled, so the device is not held while a message is open.
    // That works because code 10000 stores nothing, hence the null component and sale 0 below.
    LiberaComponenteSat(componente);
    return TrataRetornoSat(QStringLiteral("10000"), retorno, nullptr, 0, bMostrarMsgSucesso);
}

} // namespace tavil::pos::sat
