/*
 * Queues text, turns it into printer bytes and sends them through Device, while the current model
 * object supplies the commands. Imprimir joins the buffer and the new text, encodes them, evens
 * out line breaks, decodes tags and passes the result to EnviarStringDevice, which opens the port
 * and adds the initialisation when due. ImprimirCmd flushes the buffer and then sends raw bytes.
 * Two states run side by side: m_ativo is the printer session and Device.Ativo() the port, which
 * ControlePorta closes after each send while the session goes on.
 */
#include "platform/device/posprinter/pos_printer.h"

#include <cmath>

#include <QDateTime>

#include "platform/core/cp1252.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/device/device_log.h"
#include "platform/device/posprinter/code_page.h"
#include "platform/device/posprinter/pos_models.h"
#include "platform/device/posprinter/pos_printer_hook.h"

namespace tavil::platform::posprinter {

namespace {

using std::chrono::milliseconds;

// Indexed by the enum ordinal without a range check, so order and length must follow
// TFscPosPrinterModelo.
const char *const kModelos[] = {"ppTexto",      "ppEscPosEpson", "ppEscBematech", "ppEscDaruma",
                                "ppEscVox",     "ppEscDiebold",  "ppEscEpsonP2",  "ppCustomPos",
                                "ppEscPosStar", "ppEscZJiang",   "ppEscGPrinter", "ppEscDatecs",
                                "ppEscSunmi",   "ppExterno"};
// Also indexed by ordinal; LerStatusImpressora walks it up to kStatusCount, so a new status needs
// its name here.
const char *const kStatus[] = {
    "stErro",       "stApenasEscrita",  "stPoucoPapel",  "stSemPapel",    "stGavetaAberta",
    "stImprimindo", "stOffLine",        "stTampaAberta", "stErroLeitura", "stSlip",
    "stMICR",       "stAguardandoSlip", "stTOF",         "stBOF"};

QString linha80()
{
    return QString(80, QLatin1Char('-'));
}

} // namespace

QString ModeloNome(TFscPosPrinterModelo modelo)
{
    return QLatin1String(kModelos[int(modelo)]);
}

QString StatusNome(TFscPosTipoStatus status)
{
    return QLatin1String(kStatus[int(status)]);
}

QStringList NomesModelos()
{
    QStringList nomes;
    // Stops at ppEscSunmi because ppExterno has no object that CriarModelo could build.
    for (int i = 0; i <= int(TFscPosPrinterModelo::ppEscSunmi); ++i) {
        // Declared before the model so that it is destroyed after it, as the model was given its
        // address.
        TFscPosPrinter p;
        auto model = CriarModelo(TFscPosPrinterModelo(i), &p);
        nomes << model->ModeloStr;
    }
    return nomes;
}

TFscPosPrinter::TFscPosPrinter()
{
    Device.TimeOutMilissegundos = 300;
    Device.HardwareType = device::TFscHardwareType::htPOSPrinter;
    // m_model is a raw pointer because it may also point to the external model, which this class
    // does not own. The release() here is matched by the deletes guarded with m_model !=
    // m_externo.
    m_model = CriarModelo(TFscPosPrinterModelo::ppTexto, this).release();
    registrarTags();
    // The handlers capture this, so the printer has to stay at the same address for as long as
    // m_tags may call them.
    m_tags.OnTraduzirTag = [this](const QByteArray &tag) { return DoTraduzirTag(tag); };
    m_tags.OnTraduzirTagBloco = [this](const QByteArray &tag, const QByteArray &c) {
        return DoTraduzirTagBloco(tag, c);
    };
    m_tags.OnAdicionarBlocoResposta = [this](const QByteArray &parte) { DoAdicionarBlocoResposta(parte); };
}

TFscPosPrinter::~TFscPosPrinter()
{
    // An exception leaving a destructor would end the program, so a failure while closing is
    // swallowed and the release below still runs.
    try {
        Desativar();
    } catch (...) {
    }
    liberarTransporte();
    if (m_model != m_externo)
        delete m_model;
}

int TFscPosPrinter::ColunasFonteExpandida() const
{
    // Rounds down so that a line never exceeds the paper: 48 normal columns at a ratio of 2 give
    // 24, and 50 at a ratio of 1.5 give 33.
    return int(std::trunc(ColunasFonteNormal / m_model->RazaoColunaFonte.Expandida));
}

int TFscPosPrinter::ColunasFonteCondensada() const
{
    return int(std::trunc(ColunasFonteNormal / m_model->RazaoColunaFonte.Condensada));
}

int TFscPosPrinter::Colunas() const
{
    // Condensed is tested first and decides the width when both fonts are on.
    if (FonteStatus.has(TFscPosTipoFonte::ftCondensado))
        return ColunasFonteCondensada();
    if (FonteStatus.has(TFscPosTipoFonte::ftExpandido))
        return ColunasFonteExpandida();
    return ColunasFonteNormal;
}

void TFscPosPrinter::SetModelo(TFscPosPrinterModelo modelo)
{
    if (modelo == m_modelo)
        return;
    // Closes the session because the new model has not been configured; the next Ativar does that.
    if (m_ativo)
        Desativar();
    GravarLog(QStringLiteral("SetModelo(") + ModeloNome(modelo) + QLatin1Char(')'));
    // Checked before the delete, so a refused change leaves the old model in place, although the
    // session is already closed.
    if (modelo == TFscPosPrinterModelo::ppExterno && !m_externo)
        throw EPosPrinterException(QStringLiteral("Nenhum Modelo Externo atribuído"));
    if (m_model != m_externo)
        delete m_model;
    m_model = modelo == TFscPosPrinterModelo::ppExterno ? m_externo : CriarModelo(modelo, this).release();
    m_modelo = modelo;
}

void TFscPosPrinter::SetModeloExterno(TFscPosPrinterClass *modelo)
{
    if (modelo == m_externo)
        return;
    GravarLog(QStringLiteral("SetModeloExterno()"));
    if (!modelo) {
        // Without the external model the printer falls back to ppTexto, so m_model never stays
        // null.
        if (m_model == m_externo) {
            m_externo = nullptr;
            m_model = CriarModelo(TFscPosPrinterModelo::ppTexto, this).release();
            m_modelo = TFscPosPrinterModelo::ppTexto;
        }
        m_externo = nullptr;
        return;
    }
    // Has to compare with the old m_externo, before it is overwritten; otherwise an earlier
    // external model, owned by the caller, would be deleted here.
    if (m_model != m_externo)
        delete m_model;
    m_externo = modelo;
    m_model = modelo;
    m_modelo = TFscPosPrinterModelo::ppExterno;
    m_model->Configurar();
}

void TFscPosPrinter::Ativar()
{
    if (m_ativo)
        return;
    QString cab = QStringLiteral("\r\n") + linha80() + QStringLiteral("\r\nATIVAR - ") +
                  QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
                  QStringLiteral("\r\n  - Modelo.: ") + m_model->ModeloStr +
                  QStringLiteral("\r\n  - TimeOut: ") + QString::number(Device.TimeOutMilissegundos) +
                  QStringLiteral(" milissegundos") + QStringLiteral("\r\n  - Porta..: ") + Device.Porta() +
                  QStringLiteral("\r\n  - Tipo...: ") +
                  device::TFscDevice::DeviceTypeName(Device.DeviceType()).mid(2);
    if (Device.IsSerialPort())
        cab += QStringLiteral("\r\n  - Params.: ") + Device.ParamsString();
    cab += QStringLiteral("\r\n") + linha80() + QStringLiteral("\r\n");
    GravarLog(cab);
    selecionarTransporte();
    if (Device.IsSerialPort() || Device.DeviceType() == device::TFscDeviceType::dtUSB) {
        device::TFscHardwareType tipo = device::TFscHardwareType::htPOSPrinter;
        int modelo = 0;
        // Detection runs before Device.Ativar and Configurar, so a detected model is in place when
        // the printer is configured. SetModelo does not call Desativar here because m_ativo is
        // still false. A modelo of 0 keeps the current one.
        Device.DetectarTipoEProtocoloDispositivoUSB(tipo, modelo);
        if (tipo == device::TFscHardwareType::htLabelPrinter ||
            tipo == device::TFscHardwareType::htFiscalPrinter)
            throw EPosPrinterException(
                QStringLiteral("Porta: %1 não está conectada a uma Impressora").arg(Porta()));
        if (modelo > 0)
            SetModelo(TFscPosPrinterModelo(modelo));
    }
    Device.Ativar();
    m_ativo = true;
    m_model->Configurar();
    Inicializada = false;
    // -2 marks the capabilities as not read yet, -1 as unreadable on this port, and 0 or more is
    // the value reported by the model.
    m_guilhotina = m_cheque = m_autenticacao = m_micr = -2;
}

void TFscPosPrinter::Desativar()
{
    if (!m_ativo)
        return;
    GravarLog(QStringLiteral("\r\n") + linha80() + QStringLiteral("\r\nDESATIVAR - ") +
              QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
              QStringLiteral("\r\n") + linha80() + QStringLiteral("\r\n"));
    // The state changes before the port closes, so if closing throws, the session already counts
    // as ended and a second call does nothing.
    m_ativo = false;
    Inicializada = false;
    m_guilhotina = m_cheque = m_autenticacao = m_micr = -2;
    Device.Desativar();
}

bool TFscPosPrinter::PodeLerDaPorta() const
{
    return Device.PodeLer();
}

void TFscPosPrinter::AdicionarLinhaBuffer(const QString &linha)
{
    m_buffer << linha;
    verificarBuffer();
}

void TFscPosPrinter::verificarBuffer()
{
    // The limit has to be passed, not just reached: with LinhasBuffer 10 the eleventh line sends
    // all eleven. A limit of 0 turns automatic flushing off.
    if (LinhasBuffer > 0 && m_buffer.size() > LinhasBuffer) {
        GravarLog(QStringLiteral("Esvaziando Buffer: %1 linhas").arg(m_buffer.size()));
        Imprimir(QString());
    }
}

QByteArray TFscPosPrinter::ConverterPaginaCodigo(const QString &texto) const
{
    return ConverterParaPagina(texto, PaginaDeCodigo);
}

void TFscPosPrinter::Imprimir(const QString &texto, bool pulaLinha, bool decodificarTags,
                              bool codificarPagina, int copias)
{
    // Thrown outside the try block, so the buffered lines are kept and can be printed after
    // Ativar. Failures inside it clear the buffer, so that a refused job does not reappear in
    // front of the next one.
    if (!ControlePorta && !m_ativo)
        throw EPosPrinterException(QStringLiteral("Não está Ativo"));
    QString str;
    try {
        if (!m_ativo)
            Ativar();
        if (VerificarImpressora) {
            // Only these four states stop the job, and the first match gives the message. A
            // write-only port answers stApenasEscrita, and a failed read stErroLeitura; both let
            // the printing go on.
            const TFscPosPrinterStatus st = LerStatusImpressora(1);
            QString erro;
            if (st.has(TFscPosTipoStatus::stTampaAberta))
                erro = QStringLiteral("com Tampa Aberta");
            else if (st.has(TFscPosTipoStatus::stSemPapel))
                erro = QStringLiteral("Sem Papel");
            else if (st.has(TFscPosTipoStatus::stOffLine))
                erro = QStringLiteral("Desligada");
            else if (st.has(TFscPosTipoStatus::stErro))
                erro = QStringLiteral("em Erro");
            if (!erro.isEmpty())
                throw EPosPrinterException(QStringLiteral("Impressora ") + erro);
        }
        str = m_buffer.join(QString::fromLatin1(m_model->Cmd.PuloDeLinha)) + texto;
    } catch (...) {
        m_buffer.clear();
        throw;
    }
    // Emptied before the sending, so lines are not printed twice if EnviarStringDevice throws.
    m_buffer.clear();
    GravarLog(QStringLiteral("Imprimir, Copias:%1, DecodificarTags:%2, TraduzirTags:%3")
                  .arg(copias)
                  .arg(decodificarTags ? QStringLiteral("SIM") : QStringLiteral("NAO"))
                  .arg(TraduzirTags() ? QStringLiteral("SIM") : QStringLiteral("NAO")));
    GravarLog(str, true);
    // Text is encoded before the tags are decoded; the other way round, command bytes made from
    // tags would be changed by the code page conversion.
    QByteArray bytes = codificarPagina ? ConverterPaginaCodigo(str) : toCp1252(str);
    const QByteArray lf = m_model->Cmd.PuloDeLinha;
    // The pair has to go first. With a line feed as PuloDeLinha, "A\r\nB\rC" becomes "A\nB\nC";
    // replacing single returns first would turn the pair into two breaks.
    if (lf != "\r\n")
        bytes.replace("\r\n", lf);
    if (lf != "\r")
        bytes.replace("\r", lf);
    if (lf != "\n")
        bytes.replace("\n", lf);
    if (pulaLinha)
        bytes += lf;
    if (decodificarTags) {
        m_model->AntesDecodificar(bytes);
        bytes = m_tags.DecodificarTagsFormatacao(bytes);
        m_model->DepoisDecodificar(bytes);
    }
    // Each copy is a send of its own, so with ControlePorta the port opens and closes once per
    // copy. A count of 0 sends nothing, though the buffer has been emptied.
    for (int i = 0; i < copias; ++i)
        EnviarStringDevice(bytes);
}

void TFscPosPrinter::ImprimirLinha(const QString &texto)
{
    Imprimir(texto, true, true, true, 1);
}

void TFscPosPrinter::ImprimirCmd(const QByteArray &comando)
{
    // Waiting text goes out first, so a cut or drawer command acts after the lines queued before
    // it. This happens even when comando is empty.
    if (!m_buffer.isEmpty())
        Imprimir(QString(), false, true, true, 1);
    if (!comando.isEmpty())
        EnviarStringDevice(comando);
}

void TFscPosPrinter::EnviarStringDevice(QByteArray texto)
{
    if (texto.isEmpty())
        return;
    const bool fecharDepois = ControlePorta;
    try {
        // Tests the port, not m_ativo: with ControlePorta it was closed after the previous send
        // although the session is still active.
        if (!Device.Ativo()) {
            GravarLog(QStringLiteral("Ativando a porta: ") + Porta());
            Device.Ativar();
        }
        if (!Inicializada) {
            const QByteArray init = m_model->ComandoInicializa();
            // A text that already holds the sequence, as when Inicializar sends it, counts as the
            // initialisation and is not given a second one.
            Inicializada = init.isEmpty() || texto.contains(init);
            // The bare Zera command goes out alone and leaves Inicializada false, so the
            // initialisation follows the reset instead of being wiped by it.
            if (!Inicializada && texto != m_model->Cmd.Zera) {
                GravarLog(QStringLiteral("EnviarStringDevice - Inicializando: ") + TraduzirControles(init));
                texto = init + texto;
                Inicializada = true;
            }
        }
        bool tratado = false;
        // The handler sees the final bytes, initialisation included; setting tratado keeps them
        // from the device.
        if (OnEnviarStringDevice)
            OnEnviarStringDevice(texto, tratado);
        if (tratado) {
            GravarLog(QStringLiteral("OnEnviarStringDevice(") + TraduzirControles(texto) + QLatin1Char(')'));
        } else {
            GravarLog(QStringLiteral("EnviarStringDevice(") + TraduzirControles(texto) + QLatin1Char(')'));
            Device.EnviaString(texto);
        }
    } catch (...) {
        if (fecharDepois && Device.Ativo()) {
            GravarLog(QStringLiteral("Desativando a porta: ") + Porta());
            // An error while closing is swallowed so that the caller gets the original send error.
            try {
                Device.Desativar();
            } catch (...) {
            }
            if (!Device.IsSerialPort())
                Inicializada = false;
        }
        throw;
    }
    if (fecharDepois && Device.Ativo()) {
        GravarLog(QStringLiteral("Desativando a porta: ") + Porta());
        // A port other than serial needs the initialisation again after reopening; on a serial
        // port the flag is kept.
        if (!Device.IsSerialPort())
            Inicializada = false;
        Device.Desativar();
    }
}

// Blocks the caller for half a second after the command, as CortarPapel does.
void TFscPosPrinter::AbrirGaveta(int numGaveta)
{
    GravarLog(QStringLiteral("AbrirGaveta"));
    ImprimirCmd(m_model->ComandoGaveta(numGaveta));
    sleepFor(milliseconds(500));
}

void TFscPosPrinter::CortarPapel(bool parcial)
{
    GravarLog(QStringLiteral("CortarPapel(") +
              (parcial ? QStringLiteral("Parcial") : QStringLiteral("Total")) + QLatin1Char(')'));
    ImprimirCmd(parcial ? m_model->Cmd.CorteParcial : m_model->Cmd.CorteTotal);
    sleepFor(milliseconds(500));
}

void TFscPosPrinter::PularLinhas(int numLinhas)
{
    GravarLog(QStringLiteral("PularLinhas(%1)").arg(numLinhas));
    // Zero lines means the configured LinhasEntreCupons, not no feed.
    ImprimirCmd(m_model->ComandoPuloLinhas(numLinhas == 0 ? LinhasEntreCupons : numLinhas));
}

void TFscPosPrinter::Zerar()
{
    GravarLog(QStringLiteral("Zerar"));
    ImprimirCmd(m_model->Cmd.Zera);
    Inicializada = false;
    // Only ftNormal is carried over, since the printer has just been reset and styles such as bold
    // are no longer on there.
    TFscPosFonte fica;
    fica.set(TFscPosTipoFonte::ftNormal, FonteStatus.has(TFscPosTipoFonte::ftNormal));
    FonteStatus = fica;
    Inicializar();
}

void TFscPosPrinter::Inicializar()
{
    GravarLog(QStringLiteral("Inicializar"));
    ImprimirCmd(m_model->ComandoInicializa());
    Inicializada = true;
}

// Unlike Zerar, this keeps ftFonteB and sends no initialisation itself; the next send adds it
// because Inicializada is false.
void TFscPosPrinter::Reset()
{
    GravarLog(QStringLiteral("Reset"));
    ImprimirCmd(m_model->Cmd.Zera);
    Inicializada = false;
    TFscPosFonte fica;
    fica.set(TFscPosTipoFonte::ftNormal, FonteStatus.has(TFscPosTipoFonte::ftNormal));
    fica.set(TFscPosTipoFonte::ftFonteB, FonteStatus.has(TFscPosTipoFonte::ftFonteB));
    FonteStatus = fica;
}

// Sends a query and reads its answer on a port that must already be open, since nothing here opens
// it. Model methods called by LerStatusImpressora and LerInfoImpressora find it open.
QByteArray TFscPosPrinter::TxRx(const QByteArray &cmd, std::uint8_t bytesToRead, int timeOutMs,
                                bool waitForTerminator)
{
    Device.Limpar();
    GravarLog(QStringLiteral("TX -> ") + TraduzirControles(cmd));
    int timeout = timeOutMs > 0 ? timeOutMs : Device.TimeOutMilissegundos;
    // The floor of 1500 ms applies only when the caller gives no time: on TCP a device setting of
    // 300 becomes 1500 and 2000 stays, while an explicit 200 is used as it is.
    if (timeOutMs <= 0 && Device.IsTCPPort())
        timeout = std::max(timeout, 1500);
    const int savedTimeout = Device.TimeOutMilissegundos;
    const int savedInterval = Device.SendBytesInterval;
    Device.TimeOutMilissegundos = timeout;
    Device.SendBytesInterval = 0;
    QByteArray answer;
    try {
        if (!cmd.isEmpty()) {
            Device.EnviaString(cmd);
            sleepFor(milliseconds(10));
        }
        // In this mode bytesToRead is not a count but the byte that ends the answer; a value of 0
        // reads up to NUL.
        if (waitForTerminator)
            answer = Device.LeString(timeout, 0, bytesToRead);
        else
            answer = Device.LeString(timeout, bytesToRead);
    } catch (...) {
        // Both settings belong to the shared Device, so they are restored on the error path as
        // well.
        Device.TimeOutMilissegundos = savedTimeout;
        Device.SendBytesInterval = savedInterval;
        throw;
    }
    Device.TimeOutMilissegundos = savedTimeout;
    Device.SendBytesInterval = savedInterval;
    GravarLog(QStringLiteral("RX <- ") + TraduzirControles(answer));
    return answer;
}

TFscPosPrinterStatus TFscPosPrinter::LerStatusImpressora(int tentativas)
{
    tentativas = std::max(tentativas, 1);
    GravarLog(QStringLiteral("LerStatusImpressora( %1 )").arg(tentativas));
    TFscPosPrinterStatus status;
    if (!PodeLerDaPorta()) {
        status.insert(TFscPosTipoStatus::stApenasEscrita);
    } else {
        const bool eraAtivo = m_ativo;
        Ativar();
        // Ativar returns at once when the session is active, but ControlePorta may have closed the
        // port, so it is opened separately.
        if (!Device.Ativo())
            Device.Ativar();
        for (int i = 0; i < tentativas; ++i) {
            status.clear();
            m_model->LerStatus(status);
            if (!status.has(TFscPosTipoStatus::stErroLeitura))
                break;
        }
        // Done once after the loop, as toggling inside it could cancel itself out across attempts.
        if (ConfigGaveta.SinalInvertido)
            status.toggle(TFscPosTipoStatus::stGavetaAberta);
        // Puts things back as found: a session opened here is ended, while one already active only
        // has its port closed, and only with ControlePorta.
        if (!eraAtivo)
            Desativar();
        else if (ControlePorta && Device.Ativo())
            Device.Desativar();
    }
    QString nomes = QStringLiteral("   ");
    for (int i = 0; i < kStatusCount; ++i)
        if (status.has(TFscPosTipoStatus(i)))
            nomes += StatusNome(TFscPosTipoStatus(i)) + QStringLiteral(", ");
    GravarLog(nomes);
    return status;
}

QString TFscPosPrinter::LerInfoImpressora()
{
    GravarLog(QStringLiteral("LerInfoImpressora"));
    // The status read answers stApenasEscrita for such a port; here the caller gets an exception,
    // which is why lerCapacidades tests the port first.
    if (!PodeLerDaPorta())
        throw EPosPrinterException(QStringLiteral("Leitura de Informações não disponível na porta: ") +
                                   device::TFscDevice::DeviceTypeName(Device.DeviceType()));
    const bool eraAtivo = m_ativo;
    Ativar();
    if (!Device.Ativo())
        Device.Ativar();
    QString info;
    try {
        info = m_model->LerInfo();
    } catch (...) {
        if (!eraAtivo)
            Desativar();
        throw;
    }
    GravarLog(QStringLiteral("   ") + info);
    if (!eraAtivo)
        Desativar();
    else if (ControlePorta && Device.Ativo())
        Device.Desativar();
    return info;
}

void TFscPosPrinter::lerCapacidades()
{
    if (PodeLerDaPorta()) {
        // Has to finish before the values are stored, because the Ativar and Desativar it may call
        // set all four back to -2. A missing or non-numeric value reads as 0.
        LerInfoImpressora();
        const auto valor = [this](const char *nome) {
            return m_model->InfoValue(QLatin1String(nome)).toInt();
        };
        m_guilhotina = valor("Guilhotina");
        m_cheque = valor("Cheque");
        m_autenticacao = valor("Autenticacao");
        m_micr = valor(" MICR");
    } else {
        m_guilhotina = m_cheque = m_autenticacao = m_micr = -1;
    }
}

int TFscPosPrinter::TemGuilhotina()
{
    // The first query fills all four capabilities; later ones use the stored values until the next
    // Ativar or Desativar.
    if (m_guilhotina < -1)
        lerCapacidades();
    return m_guilhotina;
}

int TFscPosPrinter::TemCheque()
{
    if (m_cheque < -1)
        lerCapacidades();
    return m_cheque;
}

int TFscPosPrinter::TemAutenticacao()
{
    if (m_autenticacao < -1)
        lerCapacidades();
    return m_autenticacao;
}

int TFscPosPrinter::TemMICR()
{
    if (m_micr < -1)
        lerCapacidades();
    return m_micr;
}

int TFscPosPrinter::CalcularAlturaTexto(int linhas) const
{
    // Spacing 0 counts as 60, and 2 is added per line: 3 lines give 3 * 62 = 186.
    return linhas * ((EspacoEntreLinhas == 0 ? 60 : EspacoEntreLinhas) + 2);
}

int TFscPosPrinter::CalcularLinhasAltura(int altura) const
{
    // Inverse of CalcularAlturaTexto, rounded to the nearest line: 186 gives 3, and so does 200,
    // as 200 / 62 is about 3.2.
    return int(std::nearbyint(double(altura) / ((EspacoEntreLinhas == 0 ? 60 : EspacoEntreLinhas) + 2)));
}

int TFscPosPrinter::CalcularAlturaQRCodeAlfaNumM(const QByteArray &qrCodeData)
{
    static const int limites[] = {20, 38, 61, 90, 122, 154, 178, 221, 262, 311, 366, 419, 483, 528, 600};
    const auto l = qrCodeData.size();
    // Limits are exclusive: 19 bytes give 248, 20 bytes give 280, and 599 bytes reach the last
    // step with 248 + 32 * 14 = 696. From 600 on it throws.
    for (int v = 0; v < 15; ++v)
        if (l < limites[v])
            return 248 + 32 * v;
    throw EPosPrinterException(QStringLiteral("QRCode muito grande"));
}

// Only builds the text; it takes effect when printed with tag decoding on. Height comes before
// width, and as both are int the compiler will not notice a swap.
QString TFscPosPrinter::ConfigurarRegiaoModoPagina(int esquerda, int topo, int altura, int largura,
                                                   TFscPosDirecao direcao)
{
    return QStringLiteral("<mp_direcao>%1</mp_direcao><mp_esquerda>%2</mp_esquerda><mp_topo>%3</mp_topo>"
                          "<mp_altura>%4</mp_altura><mp_largura>%5</mp_largura><mp_espaco>%6</mp_espaco>"
                          "</mp_configurar>")
        .arg(int(direcao))
        .arg(esquerda)
        .arg(topo)
        .arg(altura)
        .arg(largura)
        .arg(EspacoEntreLinhas);
}

QByteArray TFscPosPrinter::AjustarCodBarras(const QByteArray &barCode, const QByteArray &tag)
{
    // The predicates get std::uint8_t because plain char may be signed: bytes above 127 would then
    // be negative and pass the c < 128 test for code93.
    const auto filtrar = [&](auto aceita) {
        QByteArray out;
        for (char c : barCode)
            if (aceita(std::uint8_t(c)))
                out += c;
        return out;
    };
    const auto digitos = [&] { return filtrar([](std::uint8_t c) { return c >= '0' && c <= '9'; }); };
    // Extra digits are cut from the right and missing ones filled with zeros on the left. For
    // ean13, 7891234567895 keeps 789123456789, dropping the check digit; for ean8, 123 becomes
    // 0000123.
    const auto fixo = [&](int n) {
        QByteArray d = digitos();
        if (d.size() > n)
            return d.left(n);
        return QByteArray(n - d.size(), '0') + d;
    };
    QByteArray out;
    if (tag == "<upca>")
        out = fixo(11);
    else if (tag == "<ean13>")
        out = fixo(12);
    else if (tag == "<ean8>")
        out = fixo(7);
    else if (tag == "<upce>" || tag == "<code128c>" || tag == "<std>" || tag == "<code11>" || tag == "<msi>")
        out = digitos();
    else if (tag == "<inter>") {
        out = digitos();
        // Interleaved codes hold digits in pairs, so 123 becomes 0123.
        if (out.size() % 2 != 0)
            out.prepend('0');
    } else if (tag == "<code39>")
        out = filtrar([](std::uint8_t c) {
            // Lower-case letters are dropped, not converted: "ab-12" leaves "-12".
            return c == ' ' || c == '$' || c == '%' || c == '*' || c == '+' || c == '-' || c == '.' ||
                   c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        });
    else if (tag == "<code93>")
        out = filtrar([](std::uint8_t c) { return c < 128; });
    else if (tag == "<codabar>")
        out = filtrar([](std::uint8_t c) {
            return c == '$' || c == '+' || c == '-' || c == '.' || c == '/' || c == ':' ||
                   (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd');
        });
    else
        out = barCode;
    // Keeps the length within what a single length byte can hold.
    return out.left(255);
}

void TFscPosPrinter::RetornarTags(QStringList &lista, bool incluiAjuda) const
{
    m_tags.RetornarTags(lista, incluiAjuda);
}

void TFscPosPrinter::ImprimirTags()
{
    GravarLog(QStringLiteral("ImprimirTags"));
    QStringList lista;
    RetornarTags(lista, true);
    lista.prepend(QStringLiteral("</zera><c><ignorar_tags>"));
    lista << QStringLiteral("</ignorar_tags>") << QStringLiteral("</corte_total>");
    // Filled directly, since AdicionarLinhaBuffer could flush halfway and separate the
    // ignorar_tags pair, which must be decoded in one text to keep the listed tags from being
    // carried out.
    m_buffer = lista;
    Imprimir(QString());
}

QString TFscPosPrinter::TraduzirControles(const QByteArray &bytes)
{
    return device::TraduzirControles(bytes);
}

QString TFscPosPrinter::logPath() const
{
    return device::CaminhoArquivoLog(ArqLOG);
}

void TFscPosPrinter::GravarLog(const QString &texto, bool traduz, bool adicionaTempo)
{
    // With neither a handler nor a file the call ends before any translation work.
    if (!OnGravarLog && ArqLOG.isEmpty())
        return;
    QString linha = traduz ? TraduzirControles(toCp1252(texto)) : texto;
    bool tratado = false;
    // The handler gets the line without the time stamp, and setting tratado keeps it out of the
    // file.
    if (OnGravarLog)
        OnGravarLog(linha, tratado);
    if (tratado || ArqLOG.isEmpty())
        return;
    if (adicionaTempo)
        linha = QStringLiteral("-- ") +
                QDateTime::currentDateTime().toString(QStringLiteral("dd/MM hh:mm:ss:zzz")) +
                QStringLiteral(" - ") + linha;
    device::AnexarAoLog(logPath(), (linha + QStringLiteral("\r\n")).toUtf8());
}

} // namespace tavil::platform::posprinter
