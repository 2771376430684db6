#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include "platform/device/device.h"
#include "platform/device/posprinter/pos_cheques.h"
#include "platform/device/posprinter/pos_printer_class.h"
#include "platform/device/posprinter/pos_types.h"
#include "platform/device/posprinter/tag_processor.h"

namespace tavil::platform::posprinter {

class TFscPosPrinterHook;

enum class TFscPosOperacaoCheque { agcCancelado, agcConcluido, agcSleep, agcImpressao, agcLerCMC7 };

// (text, handled)
using TFscGravarLog = std::function<void(const QString &texto, bool &tratado)>;
using TFscEnviarString = std::function<void(const QByteArray &texto, bool &tratado)>;
using TFscPosOnAguardarCheque =
    std::function<void(TFscPosPrinterStatus status, TFscPosOperacaoCheque operacao, bool &cancelarEspera)>;

// Drives a thermal or impact receipt printer: text with tags becomes the chosen model's command bytes in
// the printer's code page, sent through the port; status, identification, drawer, cut, images, logos and
// cheques. One instance serves one printer, on one thread.
class TFscPosPrinter
{
public:
    TFscPosPrinter();
    ~TFscPosPrinter();
    TFscPosPrinter(const TFscPosPrinter &) = delete;
    TFscPosPrinter &operator=(const TFscPosPrinter &) = delete;

    // Model and port.
    TFscPosPrinterModelo Modelo() const { return m_modelo; }
    void SetModelo(TFscPosPrinterModelo modelo);
    void SetModeloExterno(TFscPosPrinterClass *modelo); // not owned
    TFscPosPrinterClass *ModeloExterno() const { return m_externo; }
    TFscPosPrinterClass *PosPrinter() const { return m_model; }
    QString Porta() const { return Device.Porta(); }
    void SetPorta(const QString &porta) { Device.SetPorta(porta); }
    device::TFscDevice Device;
    TFscPosPrinterHook *Hook() const { return m_hook.get(); }

    // Settings.
    TFscPosPaginaCodigo PaginaDeCodigo = TFscPosPaginaCodigo::pc850;
    int ColunasFonteNormal = 48;
    std::uint8_t EspacoEntreLinhas = 0;
    TFscECFConfigBarras ConfigBarras;
    TFscConfigQRCode ConfigQRCode;
    TFscConfigLogo ConfigLogo;
    TFscConfigGaveta ConfigGaveta;
    TFscConfigModoPagina ConfigModoPagina;
    int LinhasEntreCupons = 0;
    bool CortaPapel = true;
    TFscPosTipoCorte TipoCorte = TFscPosTipoCorte::ctTotal;
    bool TraduzirTags() const { return m_tags.TraduzirTags; }
    void SetTraduzirTags(bool v) { m_tags.TraduzirTags = v; }
    bool IgnorarTags() const { return m_tags.IgnorarTags; }
    void SetIgnorarTags(bool v) { m_tags.IgnorarTags = v; }
    int LinhasBuffer = 0;
    bool ControlePorta = false;
    bool VerificarImpressora = false;
    // The byte log. A relative name lives in the program's "log" folder; the file is readable by its
    // owner only (it holds receipt text).
    QString ArqLOG;
    TFscGravarLog OnGravarLog;
    TFscEnviarString OnEnviarStringDevice;
    TFscPosOnAguardarCheque OnAguardarCheque;
    // The amount in words printed on cheques (the point of sale gives the system's own routine).
    std::function<QString(double)> ValorExtenso;

    // Run-time state.
    bool Ativo() const { return m_ativo; }
    void SetAtivo(bool ativo) { ativo ? Ativar() : Desativar(); }
    TFscTagProcessor &TagProcessor() { return m_tags; }
    const QByteArrayList &TagsNaoSuportadas() const { return m_model->TagsNaoSuportadas; }
    int Colunas() const;
    int ColunasFonteExpandida() const;
    int ColunasFonteCondensada() const;
    TFscPosFonte FonteStatus{TFscPosTipoFonte::ftNormal};
    TFscPosTipoAlinhamento Alinhamento = TFscPosTipoAlinhamento::alEsquerda;
    bool Inicializada = false;
    bool ModoPagina = false;
    int TemGuilhotina();
    int TemCheque();
    int TemAutenticacao();
    int TemMICR();

    // Pending lines, printed with the next Imprimir or ImprimirCmd; with LinhasBuffer above 0 they are
    // printed as soon as there are more than that many.
    const QStringList &Buffer() const { return m_buffer; }
    void AdicionarLinhaBuffer(const QString &linha);
    void LimparBuffer() { m_buffer.clear(); }

    void Ativar();
    void Desativar();
    void Imprimir(const QString &texto, bool pulaLinha = false, bool decodificarTags = true,
                  bool codificarPagina = true, int copias = 1);
    void ImprimirLinha(const QString &texto);
    void ImprimirCmd(const QByteArray &comando);
    void AbrirGaveta(int numGaveta = 1);
    void CortarPapel(bool parcial = false);
    void PularLinhas(int numLinhas = 0);
    void Zerar();
    void Inicializar();
    void Reset();
    QByteArray TxRx(const QByteArray &cmd, std::uint8_t bytesToRead = 1, int timeOutMs = 500,
                    bool waitForTerminator = false);
    TFscPosPrinterStatus LerStatusImpressora(int tentativas = 1);
    QString LerInfoImpressora();
    void RetornarTags(QStringList &lista, bool incluiAjuda = true) const;
    void ImprimirTags();
    int CalcularAlturaTexto(int linhas) const;
    int CalcularLinhasAltura(int altura) const;
    static int CalcularAlturaQRCodeAlfaNumM(const QByteArray &qrCodeData);
    QString ConfigurarRegiaoModoPagina(int esquerda, int topo, int altura, int largura,
                                       TFscPosDirecao direcao);
    static QByteArray AjustarCodBarras(const QByteArray &barCode, const QByteArray &barCodeTag);
    bool PodeLerDaPorta() const;
    QByteArray ConverterPaginaCodigo(const QString &texto) const;
    void EnviarStringDevice(QByteArray texto);
    void GravarLog(const QString &texto, bool traduz = false, bool adicionaTempo = false);

    // Images and logos.
    void ImprimirImagemStream(QIODevice &bmpStream);
    void ImprimirImagemArquivo(const QString &arquivoBmp);
    void ImprimirImagemRasterStr(const QByteArray &raster, int width, int height);
    bool ValidaLogoBmp(const QString &pathLogo) const;
    void ImprimirLogo(int kc1 = -1, int kc2 = -1, int fatorX = -1, int fatorY = -1);
    void GravarLogoStream(QIODevice &bmpStream, int kc1 = -1, int kc2 = -1);
    void GravarLogoArquivo(const QString &arquivoBmp, int kc1 = -1, int kc2 = -1);
    void ApagarLogo(int kc1 = -1, int kc2 = -1);
    QByteArray ComandoImagemBloco(const QByteArray &conteudo);

    // Cheques.
    void ImprimirCheque(int codBanco, double valor, const QDate &dataEmissao, const QString &favorecido,
                        const QString &cidade, const QString &complemento, bool lerCMC7, int segundosEspera);
    void ImprimirTextoCheque(int x, int y, const QString &texto, bool aguardaCheque, int segundosEspera);
    void EjetarCheque();
    void LerCMC7(bool aguardaCheque, int segundosEspera);
    QByteArray LeituraCheque();
    bool AguardarCheque(TFscPosOperacaoCheque operacao);
    QByteArray ComandoModoPaginaCheque();
    QByteArray ComandoTextoCheque(const QString &texto, QPoint ponto, QPoint dimensao);
    TFscPosCheques &Cheques() { return m_cheques; }

    // Control bytes by name ("[ESC]", "[LF]", "[200]").
    static QString TraduzirControles(const QByteArray &bytes);

private:
    QByteArray DoTraduzirTag(const QByteArray &tag);
    QByteArray DoTraduzirTagBloco(const QByteArray &tag, const QByteArray &conteudo);
    void DoAdicionarBlocoResposta(const QByteArray &parte);
    void registrarTags();
    QByteArray traduzirTagTabela(const QByteArray &tag);
    QByteArray traduzirBlocoTabela(const QByteArray &tag, const QByteArray &conteudo, bool &tratado);
    void atualizarFonte(const QByteArray &tag);
    void lerCapacidades();
    void selecionarTransporte();
    void liberarTransporte();
    void verificarBuffer();
    void atribuirKeyCodes(int kc1, int kc2);
    QString logPath() const;

    TFscPosPrinterModelo m_modelo = TFscPosPrinterModelo::ppTexto;
    TFscPosPrinterClass *m_model = nullptr;
    TFscPosPrinterClass *m_externo = nullptr;
    std::unique_ptr<TFscPosPrinterHook> m_hook;
    bool m_ativo = false;
    TFscTagProcessor m_tags;
    QStringList m_buffer;
    int m_guilhotina = -2, m_cheque = -2, m_autenticacao = -2, m_micr = -2;
    bool m_cancelarCheque = false;
    TFscPosCheques m_cheques;
};

// The bank code of a CMC-7 code line: its first three digits (0 when there are fewer).
int BancoDoCMC7(const QByteArray &linha);

// Every model name the settings list, by ordinal ("Texto", "EscPosEpson", ...).
QStringList NomesModelos();

} // namespace tavil::platform::posprinter
