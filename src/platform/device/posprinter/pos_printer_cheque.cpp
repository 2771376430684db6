// Cheque printing and MICR reading of the receipt-printer component.
#include <chrono>

#include <QLocale>

#include "platform/core/sleeper.h"
#include "platform/device/posprinter/pos_printer.h"

namespace tavil::platform::posprinter {

namespace {

const char *const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// 1.234,50
QString valorCheque(double valor)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(valor, 'f', 2);
}

} // namespace

int BancoDoCMC7(const QByteArray &linha)
{
    QByteArray digitos;
    for (char c : linha)
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos.size() >= 3 ? digitos.left(3).toInt() : 0;
}

QByteArray TFscPosPrinter::ComandoModoPaginaCheque()
{
    ConfigModoPagina.EspacoEntreLinhas = 0;
    ConfigModoPagina.Direcao = TFscPosDirecao::dirBaixoParaTopo;
    ConfigModoPagina.Esquerda = 0;
    ConfigModoPagina.Topo = 0;
    ConfigModoPagina.Largura = 540;
    ConfigModoPagina.Altura = 858;
    return m_model->Cmd.LigaModoPagina + m_model->ComandoConfiguraModoPagina();
}

QByteArray TFscPosPrinter::ComandoTextoCheque(const QString &texto, QPoint ponto, QPoint dimensao)
{
    int dx = dimensao.x() - ponto.x();
    int dy = dimensao.y() - ponto.y();
    if (dx < 2)
        dx = 1;
    if (dy < 2)
        dy = 1;
    const QPoint pos(int(dx * 5.65), int(dy * 6.2));
    return m_model->ComandoPosicionaModoPagina(pos) +
           m_tags.DecodificarTagsFormatacao(ConverterPaginaCodigo(texto)) + m_model->Cmd.PuloDeLinha;
}

bool TFscPosPrinter::AguardarCheque(TFscPosOperacaoCheque operacao)
{
    using namespace std::chrono;
    if (!PodeLerDaPorta() || TemCheque() != 1)
        return false;
    TFscPosPrinterStatus status;
    m_model->LerStatus(status);
    if (!status.has(TFscPosTipoStatus::stAguardandoSlip))
        return false;
    m_cancelarCheque = false;
    while (!m_cancelarCheque && !status.has(TFscPosTipoStatus::stTOF)) {
        int passos = 10; // 500 ms in 50 ms steps
        if (OnAguardarCheque)
            OnAguardarCheque(status, operacao, m_cancelarCheque);
        while (!m_cancelarCheque && passos-- > 0) {
            if (OnAguardarCheque)
                OnAguardarCheque(status, TFscPosOperacaoCheque::agcSleep, m_cancelarCheque);
            sleepFor(milliseconds(50));
        }
        if (m_cancelarCheque)
            break;
        m_model->LerStatus(status);
    }
    const bool ok = !m_cancelarCheque;
    if (!ok) {
        if (OnAguardarCheque)
            OnAguardarCheque(status, TFscPosOperacaoCheque::agcCancelado, m_cancelarCheque);
        EjetarCheque();
    } else if (OnAguardarCheque) {
        OnAguardarCheque(status, TFscPosOperacaoCheque::agcConcluido, m_cancelarCheque);
    }
    m_cancelarCheque = false;
    return ok;
}

void TFscPosPrinter::EjetarCheque()
{
    GravarLog(QStringLiteral("EjetarCheque"));
    ImprimirCmd(m_model->ComandoEjetarCheque());
    m_cancelarCheque = true;
}

void TFscPosPrinter::LerCMC7(bool aguardaCheque, int)
{
    GravarLog(QStringLiteral("LerCMC7"));
    if (!PodeLerDaPorta())
        throw EPosPrinterException(QStringLiteral("Leitura de Informações não disponível na porta: ") +
                                   device::TFscDevice::DeviceTypeName(Device.DeviceType()));
    if (TemMICR() == 0)
        throw EPosPrinterException(QStringLiteral("Sem leitor MICR"));
    ImprimirCmd(m_model->ComandoLerCMC7(0));
    if (aguardaCheque)
        AguardarCheque(TFscPosOperacaoCheque::agcLerCMC7);
}

QByteArray TFscPosPrinter::LeituraCheque()
{
    GravarLog(QStringLiteral("GetLeituraCheque"));
    return m_model->LeituraCheque();
}

void TFscPosPrinter::ImprimirCheque(int codBanco, double valor, const QDate &dataEmissao,
                                    const QString &favorecido, const QString &cidade,
                                    const QString &complemento, bool lerCMC7, int segundosEspera)
{
    GravarLog(QStringLiteral("ImprimirCheque( %1, %2, %3, %4, %5, %6, %7, %8 )")
                  .arg(codBanco)
                  .arg(QLocale().toString(valor))
                  .arg(QLocale().toString(dataEmissao, QLocale::ShortFormat))
                  .arg(favorecido, cidade, complemento,
                       lerCMC7 ? QStringLiteral("LerCMC7") : QStringLiteral("NaoLerCMC7"))
                  .arg(segundosEspera));
    if (TemCheque() == 0)
        throw EPosPrinterException(QStringLiteral("Sem Impressora de Cheques"));
    const bool lerMicr = lerCMC7 && PodeLerDaPorta() && TemMICR() == 1;
    m_buffer.clear();
    ImprimirCmd(m_model->ComandoCarregaCheque(lerMicr, segundosEspera));
    int banco = codBanco;
    if (lerMicr) {
        if (!AguardarCheque(TFscPosOperacaoCheque::agcImpressao))
            return;
        try {
            const int lido = BancoDoCMC7(LeituraCheque());
            if (lido != banco && lido != 0) {
                GravarLog(QStringLiteral("   Usando CodBanco %1, lido do CMC7").arg(lido));
                banco = lido;
            }
        } catch (const std::exception &) {
        }
    }
    TFscPosCheque *layout = m_cheques.FindPosCheque(banco, true);
    if (!layout)
        throw EPosPrinterException(QStringLiteral("Erro ao ler coordenadas do Banco: %1").arg(banco));
    if (layout->CodBanco != banco)
        GravarLog(
            QStringLiteral("   Banco %1 nao encontrado, usando Banco: %2").arg(banco).arg(layout->CodBanco));
    if (!ValorExtenso)
        throw EPosPrinterException(QStringLiteral("Valor por extenso não disponível"));
    const QPoint dim = m_cheques.Dimensao();
    QByteArray cmd = ComandoModoPaginaCheque();
    cmd += ComandoTextoCheque(QLatin1Char('#') + valorCheque(valor) + QLatin1Char('#'), layout->Valor, dim);
    cmd +=
        ComandoTextoCheque(QLatin1Char('#') + ValorExtenso(valor) + QLatin1Char('#'), layout->Extenso, dim);
    cmd += ComandoTextoCheque(favorecido, layout->Favorecido, dim);
    cmd += ComandoTextoCheque(cidade, layout->Cidade, dim);
    cmd += ComandoTextoCheque(QStringLiteral("%1").arg(dataEmissao.day(), 2, 10, QLatin1Char('0')),
                              layout->Dia, dim);
    cmd += ComandoTextoCheque(QString::fromUtf8(kMeses[dataEmissao.month() - 1]), layout->Mes, dim);
    cmd += ComandoTextoCheque(QString::number(dataEmissao.year()), layout->Ano, dim);
    cmd += ComandoTextoCheque(complemento, layout->Complemento, dim);
    cmd += m_model->Cmd.ImprimePagina + m_model->Cmd.DesligaModoPagina + m_model->Cmd.PuloDePagina;
    ImprimirCmd(cmd);
}

void TFscPosPrinter::ImprimirTextoCheque(int x, int y, const QString &texto, bool aguardaCheque,
                                         int segundosEspera)
{
    GravarLog(QStringLiteral("ImprimirTextoCheque( %1, %2, %3 )").arg(x).arg(y).arg(texto));
    if (TemCheque() == 0)
        throw EPosPrinterException(QStringLiteral("Sem Impressora de Cheques"));
    const bool esperar = aguardaCheque && PodeLerDaPorta();
    m_buffer.clear();
    ImprimirCmd(m_model->ComandoCarregaCheque(false, segundosEspera));
    if (esperar && !AguardarCheque(TFscPosOperacaoCheque::agcImpressao))
        return;
    QByteArray cmd =
        ComandoModoPaginaCheque() + ComandoTextoCheque(texto, QPoint(x, y), m_cheques.Dimensao());
    cmd += m_model->Cmd.ImprimePagina + m_model->Cmd.DesligaModoPagina + m_model->Cmd.PuloDePagina;
    ImprimirCmd(cmd);
}

} // namespace tavil::platform::posprinter
