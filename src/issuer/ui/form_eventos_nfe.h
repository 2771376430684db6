#pragma once

#include <functional>

#include <QDialog>

#include "fiscal/issuing/mde_nfe.h"
#include "issuer/events/eventos_registrados_nfe.h"
#include "issuer/list/lista_nfe.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QMenu;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::issuer {

// "Eventos da Nota Fiscal Eletrônica": the correction letters and cancellations of the NF-e selected in the
// main list (send and list) and the NF-e suppliers issued against the store (the national distribution's
// searches, the manifestation events and the download of a confirmed NF-e for the purchase import). Mode 1
// opens "Enviar CC-e", 2 "Enviar Cancelamento", 3 the manifestation list; in "EventoManifesto" mode only the
// manifestation pages are shown and the download-and-import box is offered. The rules live in
// issuer/events and fiscal/issuing (mde_nfe.h); every web-service call goes through the core, which keeps
// the window painted and takes no input while it waits.
class TFormEventosNfe : public QDialog
{
    Q_OBJECT
public:
    TFormEventosNfe(platform::db::Connection &conexao, const TLinhaNFe &linha, const QString &ambiente,
                    int modo, bool eventoManifesto, const QString &chaveArgumento, QWidget *parent = nullptr);

    enum Pagina {
        CCeEnviadas,
        EnviarCCe,
        Cancelamentos,
        EnviarCancelamento,
        Manifestacao,
        EnviarManifestacao
    };

    QStackedWidget *pgcEventos;
    QPushButton *lblCCe, *lblEnviarCCe, *lblCancelamentos, *lblEnviarCancelamento, *lblNotasEmitidas;
    QFrame *barEnviarManifestacao;
    QPushButton *btnFechar;
    // "CC-e Enviadas" / "Cancelamentos Enviados"
    QTableWidget *DBGridCCe, *DBGridCanc;
    QPlainTextEdit *memoCorrecaoLista, *memoJustificativaLista;
    QLineEdit *edProtocoloCCe, *edDhAutCCe, *edProtocoloCanc, *edDhAutCanc;
    QPushButton *btnImprimirCCe, *btnGerarPDFCCe, *btnEmailCCe;
    // "Enviar CC-e" / "Enviar Cancelamento"
    QLineEdit *edNumero1, *edSerie1, *edChave1, *edCliente1;
    QLineEdit *edNumero2, *edSerie2, *edChave2, *edCliente2;
    QPlainTextEdit *memoCorrecao, *memoJustificativa;
    QLabel *lblDicaCorrecao, *lblDicaJustificativa;
    QPushButton *BitBtnProc1, *BitBtnProc2;
    // "Manif. Destinatário"
    QLineEdit *edUltimoNSU;
    QPushButton *btnManifestar, *BitBtnBusca, *btnDownloadXML, *btnFiltrar;
    QMenu *mnuBusca;
    QComboBox *cbTipoConsulta;
    QTableWidget *DBGridMDe;
    QLineEdit *edChaveMDe, *edStatusMDe, *edEventoMDe;
    QDateEdit *dtInicio, *dtFim;
    // "Enviar Manifestação"
    QLineEdit *edChaveManif, *edFornecedor, *edEmissao, *edValor;
    QRadioButton *rbCiencia, *rbConfirmacao, *rbDesconhecimento, *rbNaoRealizada;
    QPlainTextEdit *memoJustificativaManif;
    QLabel *lblDicaManif;
    QCheckBox *chkDownloadImportacao;
    QPushButton *BitBtnProc3;

    // The supervisor's password (default SolicitaSenhaSupervisor).
    std::function<bool()> SenhaSupervisor;
    // The clock and the input boxes of the searches (default the real clock and QInputDialog).
    fiscal::TAmbienteBuscaMDe AmbienteBusca;
    // The tip of the purchase module; sets `naoMostrar` from its box (default the don't-show-again dialog).
    std::function<void(bool &naoMostrar)> MostraDica;
    // Waits `segundos` under the wait popup and then runs `depois` (default a timer; tests run it at once).
    std::function<void(int segundos, std::function<void()> depois)> AguardaDownload;
    // The main list shows only the NF-e of that key (printing a letter), and the main list's row is read
    // again (after a cancellation).
    std::function<void(const QString &chave)> MostraSomenteNFe;
    std::function<TLinhaNFe()> LeLinhaAtual;

    void AbrePagina(Pagina p);
    Pagina PaginaAtual() const;
    void FormShow();
    void BitBtnProc1Click();
    void BitBtnProc2Click();
    void BitBtnProc3Click();
    void BitBtnBuscaClick();
    void BuscarPendentesDoInicio();
    void ManifestarClick();
    void DownloadXMLClick();
    void FiltrarClick();
    void ImprimeCCeClick(int botao); // 0 print, 1 PDF, 2 e-mail
    bool Processou() const { return m_processou; }
    // However the window is closed ("&Fechar", the title bar, Esc), its result is OK.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *ev) override;
    // Each time the window becomes the active one, the command line's key row is selected again, until the
    // first manifestation.
    void changeEvent(QEvent *ev) override;

private:
    void focaPagina();
    void montaPaginasEventos();
    void montaPaginasManifestacao();
    void recarregaListas();
    void recarregaMDe();
    void mostraLinhaCCe();
    void mostraLinhaCanc();
    void mostraLinhaMDe();
    void pintaNavegacao(QPushButton *ativo);
    void atualizaDownload();
    void selecionaChaveArgumento();
    fiscal::TTipoManifestacao tipoEscolhido() const;
    int linhaMDe() const;

    platform::db::Connection &m_conexao;
    TLinhaNFe m_linha;
    QString m_ambiente;
    int m_modo;
    bool m_eventoManifesto;
    QString m_chaveArgumento;
    bool m_processou = false;
    bool m_filtraEmissao = false; // "Filtrar": the manifestations of the period only
    int m_idSelecionar = 0;
    QString m_chaveSelecionar;
    QList<TManifestacaoRegistrada> m_mde;
    QList<TEventoRegistradoNFe> m_cce, m_canc;
};

} // namespace tavil::issuer
