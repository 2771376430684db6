#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "shared/spc/formulario_spc.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// The query form "Consulta SPC/CDL" of both programs: a bureau product the employee may use and its extra
// inputs, a CPF or CNPJ, the query off the interface thread while "Aguarde" shows, the registration data and
// seven tabs of records with their counts; every fresh answer is stored, and within the store's grace days a
// stored one is shown again without asking the bureau unless "Atualizar consulta gravada na base" is ticked.
namespace tavil::shared::spc {

class TformConsultaSPC : public QDialog
{
    Q_OBJECT
public:
    // `configuracao`: where the bureau is (the installation settings when not given).
    TformConsultaSPC(QWidget *AOwner, int AcodigoConsulta, int AcodigoUsuario, const QString &Acpf_cnpj,
                     platform::db::Connection &AconnectionDatabase,
                     std::optional<ConfiguracaoSPC> configuracao = std::nullopt);
    ~TformConsultaSPC() override;

    // Controls
    QComboBox *lookUpCadConsultas;
    QPushButton *buttonAdicionais;
    QCheckBox *cbReconsulta;
    QWidget *panelAdicionais;
    QLineEdit *edtCPF_CNPJ;
    QPushButton *btnConsultar;
    QLineEdit *edtNome, *edtDtHrConsulta, *edtRG, *edtDtNascimento, *edtSituacaoDoc, *edtSexo,
        *edtNomeFantasia, *edtDtFundacao, *edtPorte, *edtFoneFixo, *edtFoneCelular, *edtCidade, *edtUF,
        *edtEndereco, *edtCEP;
    QLabel *labelAmbiente, *labelAmbienteConsulta;
    QWidget *panelIcons;
    QLabel *ImageProtestos, *ImageRegistrosCheque, *ImageRegistrosSPC, *ImageCCFs;
    QTabWidget *pcRetornosSPC;
    QWidget *tsProtestos, *tsRegistrosCheque, *tsRegistrosSPC, *tsCCFs, *tsAcoes, *tsParticipacao, *tsScore;
    QTableWidget *DBGridProtestos, *DBGridRegistrosCheque, *DBGridRegistrosSPC, *DBGridCCFs, *DBGridAcoes,
        *DBGridParticipacao, *DBGridScore;
    QLabel *LabelMsgScore;
    QLabel *panelHomolog;
    QPushButton *BitBtnCancelar;

    // Handlers
    void FormShow();
    void btnConsultarClick();
    void buttonAdicionaisClick();
    void edtCPF_CNPJExit();
    void CarregaAdicionais();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormCreate();
    void CarregaParametros();
    void LimpaRetornos();
    void mostraRetornos(const TRetornosSPC &r);
    void preencheAba(QWidget *aba, QTableWidget *grade, const QString &prefixo, const TabelaSPC &tabela,
                     QLabel *icone);

    platform::db::Connection &connectionDatabase;
    QString cpf_cnpj;
    int codigoUsuario = 0;
    int codigoConsulta = 0;
    ConfiguracaoSPC m_configuracao;
    ParametrosFormSPC m_parametros;
    std::vector<ProdutoSPC> m_produtos;
    std::vector<InsumoSPC> m_insumos;
    std::vector<QCheckBox *> m_marcas; // one per extra input of the product
    bool m_mostrado = false;
};

// Installs the form in the form registry as "TformConsultaSPC" on the main connection, for the employee
// `funcionarioLogado` gives when it is made; the opener may set the property "cpf_cnpj" before showing it.
void InstalaConsultaSPC(std::function<int()> funcionarioLogado);

} // namespace tavil::shared::spc
