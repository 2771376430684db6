#pragma once

#include <functional>

#include <QHash>
#include <QList>
#include <QString>

#include "pos/settings/settings_keys.h"
#include "pos/settings/settings_store.h"
#include "pos/settings/supervisor_rules.h"
#include "shared/routines/ui/padrao_cfe.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::ui {
class TKvNumEdit;
}

namespace tavil::pos {

class TPaginaConfiguracao;

// "Configurações": the point of sale's one settings window. Twelve pages chosen from a column of labels on
// the left; F3 saves (six checks first, then the pages), Esc cancels and puts back the sale screen's CF-e
// state. The pages "Geral", "Desoneração" and "Supervisor/Gerente" are built here; the others are widgets
// of their own (TPaginaConfiguracao, one file each). A page not built yet shows its label disabled over an
// empty page, and its settings are kept as stored.
//
// The opener fills `campos` with the sale screen's fields, may set sPanelAtivo, shows the window modally and
// copies `campos` back after a save (Accepted).
class TFormConfiguracoes : public shared::TFormPadraoCFe
{
public:
    TFormConfiguracoes(platform::db::Connection &conexao, TCamposTelaVenda &campos,
                       QWidget *parent = nullptr);
    ~TFormConfiguracoes() override;

    // Page shown first ("PANELGERAL"); "ABRIRCONFIGSAT" shows the SAT page once every page has loaded.
    QString sPanelAtivo = QString::fromLatin1(paginas::Geral);
    QString FOldWindwsCert;
    QString sAmbienteNFCe;
    bool bSatLocalEntrada = false;
    QString sTipoCFeEntrada;
    int idCot = 0;

    // The sale screen's scheme application (its NFCE_AtribuiEsquema): the scheme file's path. Unset: the
    // scheme pictures and the path button are not offered.
    std::function<void(const QString &arquivo)> atribuiEsquema;
    // The sale screen's re-reading of its contingency state after the contingency page started or ended it
    // (told whether contingency was just left).
    std::function<void(bool saiu)> verificaContingencia;
    // The file dialog of the "..." button (replaceable in tests): the folder, the path chosen or empty.
    std::function<QString(const QString &pasta)> escolheArquivoEsquema;

    void FormShow();
    void PanelAtivo(const QString &sNomePanel);
    void PosicionaPainel();
    void btnOkClick();
    void btnSairClick();
    // The contingency command's opening: every label disabled but "Contingência da NFC-e", "Gaveta" and
    // "Cotações".
    void SomenteContingencia();
    // The SAT page's choice of CF-e mode and device place, applied to the point of sale's CF-e state at once
    // (as the SAT page does while the user clicks; a cancel puts the entry values back).
    void AlteraModoCFe(const QString &tipoCFe, bool satLocal);

    // The page shown (its name), empty when none.
    QString PaginaVisivel() const;
    const TValoresConfiguracao &valores() const { return m_valores; }
    // The values of the built pages as the controls hold them (what a save would check and write).
    TValoresConfiguracao ValoresDosControles();
    // The page widget of a name built as its own class (null for the others).
    TPaginaConfiguracao *PaginaPropria(const QString &nome) const;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void lbFecharClick() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Pagina
    {
        QString nome;   // "PANELGERAL"
        QString rotulo; // "Geral"
        QPushButton *botao = nullptr;
        QFrame *forma = nullptr;
        QWidget *painel = nullptr;
        bool construida = false;
    };

    void FormCreate();
    void criaColuna();
    // The page widget of a name when that page is built as its own class, else null.
    TPaginaConfiguracao *criaPaginaPropria(const QString &nome);
    // Whether the window's save writes a row: the built pages' and the CF-e state keys.
    bool paginaGravada(const TChaveConfiguracao &chave) const;
    Pagina *pagina(const QString &nome);
    void abrePagina(const QString &nome); // a click on a label: the page's condition first
    void mostraFalha(const TFalhaVerificacao &falha);
    void focaControle(const QString &nome);

    // Page "Geral" and the tax relief (settings_general_page.cpp).
    QWidget *criaPaginaGeral();
    QWidget *criaPaginaDesoneracao();
    void CarregaGeral();
    void GravaGeral(TValoresConfiguracao &v);
    void carregaMotivosDesoneracao();
    void esquemaClick(const QString &cor, const QString &arquivo);
    void btnCaminhoEsquemaClick();
    void AplicaEsquemaCinza();
    void recoloreTitulo();

    // Page "Supervisor/Gerente" (settings_supervisor_page.cpp).
    QWidget *criaPaginaSupervisor();
    void CarregaSupervisor();
    void GravaSupervisor(TValoresConfiguracao &v);
    void carregaContas();
    void aplicaRegrasSupervisor();
    TFlagsSupervisor caixasSupervisor() const;
    bool limiteSangriaValido();
    void horarioFechamentoExit();
    void tabelaPrecoClick(QCheckBox *marcada, QCheckBox *outra);
    void btnTipoItemClick();

    // The flag controls by key id, set from and read into the values.
    void carregaCaixas(const QStringList &ids);
    void gravaCaixas(TValoresConfiguracao &v, const QStringList &ids) const;

    platform::db::Connection &m_conexao;
    TCamposTelaVenda &m_campos;
    TArquivosConfiguracao m_arquivos;
    TValoresConfiguracao m_valores;
    QList<Pagina> m_paginas;
    QList<TPaginaConfiguracao *> m_proprias;
    QStackedWidget *m_pilha = nullptr;
    QWidget *m_vazio = nullptr;
    QHash<QString, QCheckBox *> m_caixas; // key id -> check box
    bool m_carregado = false;
    bool m_carregando = false;

    // Page "Geral".
    QCheckBox *chkBalanca = nullptr, *chkControleMesa = nullptr, *chkAgruparItensBrask = nullptr,
              *chkOcultaTrocoSimples = nullptr;
    QRadioButton *rbComecando = nullptr, *rbContendo = nullptr, *rbQuantidade = nullptr,
                 *rbPrecoTotal = nullptr;
    QLabel *lbPrazoPresente = nullptr;
    QLineEdit *edtPrazoPresente = nullptr, *edtCaminhoEsquema = nullptr;
    platform::ui::TKvNumEdit *edtRegistroInicial = nullptr;
    QPlainTextEdit *memMensagem = nullptr, *memMensagemFixa = nullptr;
    QPushButton *btnCaminhoEsquema = nullptr;
    QList<QPushButton *> m_esquemas;
    QComboBox *dblMotivoCST20 = nullptr, *dblMotivoCST4041 = nullptr;
    int ID_MOTIVO_DESO20 = 0, ID_MOTIVO_DESO4041 = 0; // the tax-relief record (0: none chosen)

    // Page "Supervisor/Gerente".
    QCheckBox *chkSolicitarSenha = nullptr, *chkCancelamentoDocumentos = nullptr,
              *chkTodosDescontos = nullptr, *chkDescontosAcimaTeto = nullptr, *chkSangriaSuprimento = nullptr,
              *chkSenhaCancelamentoItem = nullptr, *chkSenhaDesistenciaVenda = nullptr,
              *chkSenhaTrocarCaixa = nullptr, *chkSenhaContingencia = nullptr, *chkTetoECF = nullptr,
              *chkClienteAberturaCupom = nullptr, *chkLancarSomenteCodBarras = nullptr,
              *chkLancarSomenteReferencia = nullptr, *chkUsarTabelaPreco = nullptr,
              *chkUsarTabelaPrecoCliente = nullptr, *chkFechamentoCego = nullptr, *chkImprimirCego = nullptr,
              *chkMostrarCego = nullptr, *chkFecharCaixaObrigar = nullptr, *chkPendentesFechamento = nullptr,
              *chkDecreto56670 = nullptr;
    QSpinBox *edtTeto = nullptr;
    QLabel *lbPercTeto = nullptr, *lbRSTetoECF = nullptr;
    platform::ui::TKvNumEdit *edtValorTetoECF = nullptr;
    QLineEdit *edtFecharCaixaHorario = nullptr, *edtLimiteSangria = nullptr;
    QComboBox *cbReservaEstoque = nullptr, *dblContaSangria = nullptr;
    QPushButton *btnTipoItem = nullptr;
};

// Shows the window modally on `pagina` and, after a save, copies the sale-screen fields back.
bool AbreConfiguracoes(platform::db::Connection &conexao, TCamposTelaVenda &campos, QWidget *parent = nullptr,
                       const QString &pagina = QString::fromLatin1(paginas::Geral));

} // namespace tavil::pos
