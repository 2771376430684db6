#pragma once

#include <functional>
#include <memory>

#include "backoffice/sharing/central_settings.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice {

// "Configurações Central de Compartilhamento": switches the sharing between the group's companies on or
// off (after the terms of use), chooses the shared data, lists the companies, assigns key ranges, shows the
// highest keys in use and forces a new replication. The only writer of the sharing tables.
class TfmConfigCentralCompartilhamento : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TfmConfigCentralCompartilhamento(QWidget *parent = nullptr,
                                              platform::db::Connection *conexao = nullptr);
    ~TfmConfigCentralCompartilhamento() override;

    // Shows the terms of use modally; answers the modal result (replaceable, e.g. in tests).
    static std::function<int(QWidget *parent)> MostraTermoUso;

    QTabWidget *pcPrincipal;
    QWidget *tabDados;
    QWidget *tabFaixa;
    QWidget *tabReplicacao;

    // tab "Dados"
    QCheckBox *cbSincronizaMultiEmpresas, *cbClientes, *chkCampoVendedor, *chkAdicionaisClientes,
        *chkCampoObsCliente, *cbProdutos, *chkUnidadeMedida, *chkAdicionaisProdutos, *chkCampoObsProduto,
        *cbProd_PrecoVenda, *cbProd_PrecoCusto, *cbProd_ICMS, *chkTaxaNFe, *chkTaxaNFCe, *chkAliquotaISS,
        *cbFornecedores, *chkAdicionaisFornecedor, *chkCampoObsFornecedor, *cbLimiteCredito,
        *cbParametrizacao, *cbBasePrincipal;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label8;
    platform::ui::DBGrid *dbgItens;
    QLineEdit *edCNPJ, *edSerial, *edNome;
    QPushButton *Button1;
    QToolButton *SpeedButton1;
    QPushButton *Button3;

    // tab "Cadastro de Faixa de ID"
    QCheckBox *chkRangeID;
    QLabel *Label6, *Label7, *Label9, *Label10, *lblMensagem;
    QComboBox *cbxEmpresa, *cbxTable;
    QSpinBox *SpinEditFrom, *SpinEditTo;
    QCheckBox *chkAll;
    QPushButton *Button4;
    QGroupBox *gbFaixas;
    platform::ui::DBGrid *DBGrid1;
    QPushButton *Button2;

    // tab "Forçar Replicação"
    QCheckBox *checkClientes, *checkFornecedores, *checkProdutos, *CheckBoxFlushDB;
    QPushButton *bForcarSincronizacao;
    QLabel *LabelFlushDB;
    QPushButton *Button5;

    // The company list (CNPJ, SERIAL, LOCAL, NOME, ID, CNPJMASK) and the ranges.
    platform::dataset::ClientDataSet cdsFiliais;
    platform::dataset::ClientDataSet cdsFaixas;

    bool IsOpening() const { return FIsOpening; }

    // The window's steps (what its events run).
    void AtualizaControles();
    void CarregaFiliais();
    void CarregaConfiguracao();
    bool IncluiFilial(const QString &serial, const QString &nome, qint64 cnpj);
    void IncluiEmpresaPrincipal();
    void InserirClick();
    void ExcluiFilialAtual();
    void PreencheAbaFaixa();
    void ConfirmaFaixaClick();
    void SelecionaFaixaDaGrade();
    void ExcluiFaixaAtual();
    void MostraIdsAtuais();
    void ForcarSincronizacaoClick();
    void LimparLogClick();
    void btngravarClick() override;
    void FormCreate() override;
    void FormShow() override;

private:
    QCheckBox *caixa(QWidget *pai, const QString &nome, const QString &legenda, bool marcada = false);
    void aoClicar(QCheckBox *caixa, std::function<void(bool)> acao);
    void perguntaAoMarcar(QCheckBox *caixa, bool marcada, const QString &pergunta);
    void taxaClicada(QCheckBox *caixa, bool marcada);
    void atualizaBotaoForcar();
    void abreFaixas();
    GravacaoCentral dadosGravacao() const;
    bool backupFeito();

    platform::db::Connection *m_conexao;
    std::unique_ptr<platform::dataset::Provider> m_provFaixas;
    platform::dataset::DataSource *m_dsFiliais;
    platform::dataset::DataSource *m_dsFaixas;
    bool FIsOpening = true;
    bool ApresentarMsgErro = true;
    bool DeveApresentarMsgUtilizacao = false;
};

} // namespace tavil::backoffice
