#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QDialog>
#include <QMainWindow>
#include <QRect>

#include "issuer/list/lista_nfe.h"
#include "issuer/main/inicio_fiscor.h"

class QAction;
class QLabel;
class QMenu;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::ui {
class TImageButton;
}

namespace tavil::issuer {

// Where the main window goes on a screen of that size: width − 6, height − 45, at (2, 2).
QRect GeometriaJanelaPrincipal(const QSize &tela);

// The main window of Fiscor ("Gerenciador de Notas Fiscais Eletrônicas - Tavil Store"): the tool bar of
// image buttons, the NF-e list of the current environment with its selections and column filter, the
// contingency panel, the status bar and the menus. The actions on the selected row call the plain functions
// of issuer/actions.
class TFormPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    TFormPrincipal(platform::db::Connection &conexao, TArgumentosFiscor argumentos, QString versao,
                   QWidget *parent = nullptr);

    QTableWidget *DBGridNFe;
    QLabel *pnlContingencia;
    QLabel *StatusPainel0, *StatusPainel1;
    QMenu *mnuExibir;
    QAction *mniConfigurar, *mniAtualizar, *mniSair, *mniDesacordoCTe;
    // "Backup ou cópia de arquivos XML" (and the button ImageButtonBackup): CopiaXmlClick.
    QAction *mniCopiaXml;
    // Shown only when RDB$SUP.NOTELIO_ACEITE is "S".
    QAction *mniReenviarNotelio, *mniReenviarNotelioPopup;
    QMenu *PopupMenu1;
    QWidget *pnlBotoes;
    // The tool bar: ImageButtonGerar, ImageButtonImprimir, ImageButtonEnviarXML, ImageButtonStatusNFe,
    // ImageButtonStatusWS, ImageButtonSequencia, ImageButtonFiltrar, ImageButtonAtualizar,
    // ImageButtonExcluir, ImageButtonBackup (96 x 96).
    QList<platform::ui::TImageButton *> Botoes;
    platform::ui::TImageButton *Botao(const QString &nome) const;

    // How the start-up reads the NF-e certificate's expiry (default: fiscal::ValidadeCertificadoNFe);
    // answers the previous reader.
    using LeitorValidade = std::function<QDate(platform::db::Connection &)>;
    static LeitorValidade DefineLeitorValidadeCertificado(LeitorValidade leitor);

    const QString &sAmbiente() const { return m_ambiente; }
    TListaNFe &Lista() { return m_lista; }

    // The first showing's steps: the guards (the program ends on a refusal), the contingency panel, the
    // environment question, the certificate check, the list, the manifestation mode (started with
    // "EventoManifesto": the events window alone, then this window closes), the pending NF-e warning. Run
    // once by the first showEvent, or by the manifestation start without showing the window.
    void FormShow();
    // What the program ends with after the manifestation mode (0; a failure of the events window: 1).
    int CodigoSaida() const { return m_codigoSaida; }
    void Seleciona(TSelecaoNFe s);
    void NFePendentesClick() { Seleciona(TSelecaoNFe::PendentesDiaAtual); }
    // Opens the settings window modally (the program ends after a save).
    void AbreConfiguracoes();
    // "Prestação em Desacordo (CTe)": the service-disagreement window, modally.
    void AbreDesacordoCTe();
    // "Filtrar": the filter dialog for the focused column of the list, then the filtered list.
    void FiltrarClick();
    // "Atualizar relação": the pending selection, then the last row.
    void AtualizarClick();

    // The selected row (null when the list is empty).
    const TLinhaNFe *LinhaAtual() const;
    // F11 (ImageButtonProcessaClick), F5, F10, F7/F9, F8, "Enviar todos...", WhatsApp, "Excluir registro",
    // F6, the range window, the monitor window, the about box.
    void ImageButtonProcessaClick();
    void ConsultaClick();
    void StatusServidoresClick();
    void DanfeClick(bool visualizar);
    void EmailClick();
    void EmailTodosClick();
    void WhatsAppClick();
    void ExcluirClick();
    void InutilizarClick();
    void SequenciaClick();
    void MonitorClick();
    void SobreClick();
    // The events window in mode 1 (correction letter, F3), 2 (cancellation, F2) or 3 (manifestation), and
    // the delivery receipt of the selected authorised NF-e.
    void EventosClick(int modo);
    void ComprovanteEntregaClick();
    // "Copiar XMLs" (TfrmCopiaXml) on the model "NFe".
    void CopiaXmlClick();
    // The selected NF-e's XML again to the document archive.
    void ReenviarNotelioClick();
    // The windows opened last (kept until the next opening), for the tests.
    QDialog *JanelaAberta() const { return m_janela.get(); }
    // Runs right after a window of an action is created, before it is shown (tests drive it from here).
    std::function<void(QDialog &)> AoAbrirJanela;

protected:
    void showEvent(QShowEvent *ev) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void mousePressEvent(QMouseEvent *ev) override;

private:
    void montaMenus();
    void montaBotoes(QWidget *pai);
    void mostraLinhas();
    void acrescentaLinhas(int desde);
    void buscaMaisSeNoFim();
    void atualizaPainelStatus();
    void leAmbiente();
    void verificaCertificado();
    void ativaAcoes(const QList<QAction *> &arquivo);
    void atualizaLinhaAtual(const TLinhaNFe &linha);
    void abreJanela(std::unique_ptr<QDialog> janela);

    platform::db::Connection &m_conexao;
    TArgumentosFiscor m_argumentos;
    QString m_versao;
    QString m_ambiente;
    TListaNFe m_lista;
    QList<QAction *> m_selecoes, m_selecoesPopup;
    QAction *m_inutilizar = nullptr;
    QAction *m_eventosCCe = nullptr, *m_eventosManifestacao = nullptr;
    QAction *m_sequencia = nullptr, *m_enviarTodos = nullptr, *m_monitor = nullptr, *m_sobre = nullptr;
    std::unique_ptr<QDialog> m_janela;
    bool m_mostrada = false;
    int m_codigoSaida = 0;
};

} // namespace tavil::issuer
