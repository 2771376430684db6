/*
 * Turns the scale's settings file into one weight for the sale screen. LePesoBalanca loads the
 * settings once, builds a TBalancaFsc from them and calls CapturarPeso until two valid readings
 * agree or its limits run out. Each capture creates, configures and activates its own device
 * component, so no connection is kept between readings. Device errors are shown inside the capture
 * and come out as weight 0, which the loop treats as an invalid reading.
 */
#include "pos/station/scale_weight.h"

#include <QFile>

#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/device/scale/scale.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/file_base64.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::pos {

namespace dev = platform::device;
using platform::Currency;

namespace {

const QString kSecao = QStringLiteral("BALANCA");

// A stored whole number (0 included: "Nenhuma", index 0, no parity), else `padrao`.
int LeInteiro(const QString &arquivo, const char *chave, int padrao)
{
    // Read as text with an empty default, so a missing key, a blank and a word all fail toInt and
    // give `padrao`.
    const QString texto =
        shared::LeValorIni(arquivo, kSecao, QLatin1String(chave), platform::ftString, QString())
            .toString()
            .trimmed();
    bool ok = false;
    const int valor = texto.toInt(&ok);
    return ok ? valor : padrao;
}

// Values other than 1 and 2 mean no parity. A missing setting does not end there:
// LeConfigBalancaPdv defaults it to 1, which is odd.
dev::TFscSerialParity Paridade(int valor)
{
    switch (valor) {
    case 1:
        return dev::TFscSerialParity::pOdd;
    case 2:
        return dev::TFscSerialParity::pEven;
    default:
        return dev::TFscSerialParity::pNone;
    }
}

dev::TFscSerialHandShake ControleFluxo(int valor)
{
    switch (valor) {
    case 1:
        return dev::TFscSerialHandShake::hsXON_XOFF;
    case 2:
        return dev::TFscSerialHandShake::hsRTS_CTS;
    default:
        return dev::TFscSerialHandShake::hsNenhum;
    }
}

} // namespace

int VelocidadeDoIndice(int indice)
{
    static constexpr int kVelocidades[] = {110,  300,   600,   1200,  2400,  4800,
                                           9600, 14400, 19200, 38400, 56000, 57600};
    // The bound 12 is the length of the table and must change with it. Index 6 gives 9600, as does
    // an index outside the table.
    return indice >= 0 && indice < 12 ? kVelocidades[indice] : 9600;
}

int BitsDadosDoIndice(int indice)
{
    // Index 2 gives 5 + 2 = 7 bits; a negative index or 4 gives 8.
    return indice >= 0 && indice <= 3 ? 5 + indice : 8;
}

TConfigBalancaPdv LeConfigBalancaPdv(const QString &arquivo)
{
    TConfigBalancaPdv c;
    c.velocidade = LeInteiro(arquivo, "BITS POR SEGUNDO", 1);
    // The lowest real rate is 110, so anything smaller must be an index. A missing key reads as 1,
    // becomes 300 and is saved; the next read finds 300 and leaves it alone, so the conversion
    // happens once.
    if (c.velocidade < 110) {
        c.velocidade = VelocidadeDoIndice(c.velocidade);
        shared::GravaValorIni(arquivo, kSecao, QStringLiteral("BITS POR SEGUNDO"), platform::ftInteger,
                              c.velocidade);
    }
    c.bitsDados = LeInteiro(arquivo, "BITS DE DADOS", 1);
    // The same scheme with 5 as the lowest real value: a missing key reads as 1 and is saved as 6,
    // while a stored 7 is kept.
    if (c.bitsDados < 5) {
        c.bitsDados = BitsDadosDoIndice(c.bitsDados);
        shared::GravaValorIni(arquivo, kSecao, QStringLiteral("BITS DE DADOS"), platform::ftInteger,
                              c.bitsDados);
    }
    c.modelo = LeInteiro(arquivo, "BALANCA", 1);
    c.porta = shared::LeValorIni(arquivo, kSecao, QStringLiteral("PORTA"), platform::ftString,
                                 QStringLiteral("COM1"))
                  .toString();
    c.bitsParada = LeInteiro(arquivo, "BITS DE PARADA", 1);
    c.handshake = LeInteiro(arquivo, "HANDSHAKE", 1);
    c.paridade = LeInteiro(arquivo, "PARIDADE", 1);
    c.gravarLog = shared::LeValorIni(arquivo, kSecao, QStringLiteral("GRAVAR_LOG"), platform::ftString,
                                     QStringLiteral("N"))
                      .toString()
                      .trimmed() == QLatin1String("S");
    return c;
}

TBalancaFsc::TBalancaFsc(int modelo, bool gravarLog, int handshaking, int stopBits, int parity, int dataBits,
                         const QString &porta, int velocidade)
    : FModelo(modelo), FGravarLog(gravarLog), FHandshaking(handshaking), FStopBits(stopBits), FParity(parity),
      FDataBits(dataBits), FPorta(porta), FVelocidade(velocidade)
{
}

// Only records the port name for the next CapturarPeso; the device is not touched here.
bool TBalancaFsc::AbrirPorta(const QString &porta)
{
    FPorta = porta;
    return true;
}

Currency TBalancaFsc::CapturarPeso()
{
    const QString dica = QStringLiteral("\r") + QString::fromUtf8(kMsgConfigBalanca);
    double peso = 0;
    try {
        dev::TFscBAL bal;
        if (m_clock)
            bal.setClock(m_clock);
        if (bal.Ativo())
            bal.Desativar();
        // A model number outside the known range falls back to 0, which keeps the cast to the
        // enumeration within its values.
        const int modelo = FModelo >= 0 && FModelo <= dev::kUltimoModeloBAL ? FModelo : 0;
        bal.SetModelo(dev::TFscBALModelo(modelo));
        dev::TFscDevice &d = bal.Device();
        d.HandShake = ControleFluxo(FHandshaking);
        d.Parity = Paridade(FParity);
        d.StopBits = FStopBits >= 2 ? 2 : 1; // "s1,5" has no termios setting: two stop bits
        d.DataBits = FDataBits;
        d.Baud = FVelocidade;
        bal.SetPorta(FPorta);
        if (FGravarLog) {
            const QString log = platform::programFolder() + QStringLiteral("/Log_balanca.txt");
            // The size is checked before the component receives the log path, so a log past the
            // limit is removed and the new one starts empty.
            if (shared::TamanhoArquivo(log) > Currency(qint64(10000000000)))
                QFile::remove(log);
            bal.SetArqLOG(log);
        }
        bal.SetMonitorarBalanca(true);
        // Activation has its own handler so that its message can say that activating failed;
        // errors from configuring or reading reach the outer one.
        try {
            bal.Ativar();
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()) + QStringLiteral("\rFalha ao ativar Balança") +
                                       dica,
                                   shared::MessageKind::Information);
            return Currency(0);
        }
        if (bal.Ativo())
            peso = bal.LePeso(4000);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()) + dica, shared::MessageKind::Information);
        return Currency(0);
    }
    return peso < 0 ? Currency(0) : Currency::fromDouble(peso);
}

Currency LePesoBalanca(bool avisar)
{
    return LePesoBalanca(avisar, shared::ArquivoConfigBalanca(),
                         [] { return std::chrono::steady_clock::now(); });
}

Currency LePesoBalanca(bool avisar, const QString &arquivoConfig, const RelogioPeso &relogio,
                       const dev::DeviceClock &relogioBalanca)
{
    const TConfigBalancaPdv c = LeConfigBalancaPdv(arquivoConfig);
    TBalancaFsc balanca(c.modelo, c.gravarLog, c.handshake, c.bitsParada, c.paridade, c.bitsDados, c.porta,
                        c.velocidade);
    if (relogioBalanca)
        balanca.setClock(relogioBalanca);
    // Without `avisar` one invalid reading, or one pair that differs, ends the loop; the shortest
    // successful run is two readings.
    const int leituras = avisar ? 20 : 1;
    const auto inicio = relogio();
    Currency peso;
    Currency anterior;
    bool temAnterior = false;
    bool estavel = false;
    int contadas = 0;
    while (contadas < leituras) {
        peso = balanca.CapturarPeso();
        // The 0 that CapturarPeso returns for an error or a negative weight fails this test.
        const bool valido = peso > Currency(0) && peso <= Currency(1000);
        if (valido && !temAnterior) {
            anterior = peso;
            temAnterior = true;
        } else if (valido && peso == anterior) {
            // Reached when a valid reading equals the remembered one, for example 1.250 then
            // 1.250. An invalid reading in between does not clear `anterior`, so 1.250, 0, 1.250
            // also ends here.
            platform::sleepFor(std::chrono::milliseconds(150));
            estavel = true;
            break;
        } else if (valido) {
            // The pair differed, so both are dropped: after 1.250 and 1.300 the next valid reading
            // starts a new pair. The count therefore advances once per differing pair, not once
            // per reading.
            ++contadas;
            temAnterior = false;
        } else {
            // The time limit is looked at only after an invalid reading; valid readings that keep
            // changing are bounded by the count alone.
            if (relogio() - inicio > std::chrono::seconds(10))
                break;
            platform::sleepFor(std::chrono::milliseconds(50));
            ++contadas;
        }
    }
    if (!estavel && avisar)
        shared::MostraMensagem(QStringLiteral("Peso não capturado.\r\n"
                                              "1 - Balança ligada e conectada ao computador.\r\n"
                                              "2 - Produto sobre a balança e peso estabilizado.\r\n\r\n") +
                                   QString::fromUtf8(kMsgConfigBalanca),
                               shared::MessageKind::Information);
    balanca.FecharPorta();
    return peso;
}

} // namespace tavil::pos
