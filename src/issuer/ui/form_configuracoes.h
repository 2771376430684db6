#pragma once

#include <functional>

#include <QDialog>
#include <QList>

#include "fiscal/certificates/ui/form_selecionar_certificado.h"
#include "issuer/settings/configuracoes_emissor.h"
#include "issuer/settings/series_nfe.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::issuer {

// "Configurações": the NF-e issuing settings of the company, its NF-e series and the environment switch.
// "&OK" saves through GravarConfiguracao and asks the program to end; "&Cancelar" closes without
// writing (the keys created on opening stay).
class TFormConfiguracoes : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConfiguracoes(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // The printers offered in "Impressora padrão" (default: the station's CUPS queues).
    using FontePrinters = std::function<QStringList()>;
    static FontePrinters DefineFonteImpressoras(FontePrinters fonte);
    // The certificates "Buscar Certificado" lists (default: the machine's PKCS#11 token); answers the
    // previous source.
    static fiscal::FonteCertificados DefineFonteCertificados(fiscal::FonteCertificados fonte);

    // The status text the main window shows in its panel 0 ("v. 4.00 - Homologação", "Produção").
    QString TextoStatusAmbiente() const { return m_textoStatus; }
    const TConfiguracaoEmissorNFe &Configuracao() const { return m_cfg; }

    QTabWidget *PageControl1;
    QLineEdit *edtNumSerie;
    QPushButton *btnBuscarCertificado;
    QMenu *mnuCertificado;
    QAction *mniPadraoWindows, *mniPadraoTavil;
    QCheckBox *chkConfAvancada;
    QPushButton *btnDefinirConfiguracoes;
    QRadioButton *rdbNormal, *rdbSVCAN, *rdbSVCRS;
    QLineEdit *edtDataContingencia, *edtHoraContingencia, *edtJustificativa;
    QPushButton *btnAgora;
    QComboBox *cbxUF, *cbxVersao;
    QRadioButton *rdbProducao, *rdbHomologacao, *rdbNaoUtiliza;
    QLineEdit *edtMensagem1, *edtMensagem2, *edtMensagem3;
    QRadioButton *rdbRetrato, *rdbPaisagem, *rdbSimplificada, *rdbSimplificadaEtiqueta;
    QRadioButton *rdbTipo1, *rdbTipo2;
    QSpinBox *seMargemEsquerda, *seVias;
    QComboBox *cbxImpressora;
    QCheckBox *chkListrado, *chkInfoRodape;
    QTableWidget *DBGridSeries;
    QPushButton *btnIncluir, *btnAlterar;
    QGroupBox *pnlFicha;
    QLineEdit *edtSerie, *edtProxima;
    QCheckBox *chkAtivo;
    QPushButton *BitBtnOKFicha, *BitBtnCancelarFicha;
    QLineEdit *edtCCEmail, *edtCNPJContador, *edtCaminhoXML;
    QPushButton *btnLocalizarDiretorio, *btnLimparDiretorio;
    QSpinBox *seSleepManifesto;
    QPushButton *bbtGrava, *bbtCancelar;

public:
    void bbtGravaClick();
    void BitBtnOKFichaClick();
    void rdbProducaoClick();
    void rdbhomologacaoClick();
    void btnIncluirClick();
    void btnAlterarClick();
    void impressaoDanfeNovo();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *ev) override;

private:
    static fiscal::FonteCertificados &fonteCertificados();
    void montaCertificado(QWidget *p);
    void atualizaCertificado();
    void montaWebService(QWidget *p);
    void montaMensagem(QWidget *p);
    void montaImpressao(QWidget *p);
    void montaSeries(QWidget *p);
    void montaOutras(QWidget *p);
    void preenche();
    void coleta(TConfiguracaoEmissorNFe &c) const;
    void emissaoMudou();
    void atualizaStatus();
    void carregaSeries();
    void abreFicha(bool inclusao);
    void fechaFicha();
    bool verificaContador();
    void avisoPastaXML();

    platform::db::Connection &m_conexao;
    QFormLayout *m_formImpressao = nullptr;
    TConfiguracaoEmissorNFe m_cfg;
    QString FOldWindwsCert;
    QString m_textoStatus;
    QList<TSerieNFe> m_series;
    TSerieNFe m_ficha;
    bool m_fichaAberta = false;
    bool m_gravando = false; // the save moves the focus to a refused field: no second check
    bool m_emitenteCPF = false;
};

} // namespace tavil::issuer
