#pragma once

#include <QList>
#include <QVariant>

#include "backoffice/reports/registrations/movement_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QRadioButton;

// The registrations' report forms on the report bases. Each rebuilds its report on every "Visualizar"
// from the widget-free builders beside the target.
namespace tavil::backoffice {

// The section check list with "Marcar/Desmarcar Todos", kept per employee in TB_PARAMS_REL.
class ListaInformacoesRelatorio
{
public:
    ListaInformacoesRelatorio(QWidget *pai, const QString &tela);
    QListWidget *chklbInformacoes;
    QCheckBox *chbxMarcarDesmarcar;
    void Preenche(const QStringList &itens, platform::db::Connection &conexao);
    void Grava(platform::db::Connection &conexao) const;
    QList<bool> Marcados() const;
    bool Marcado(int i) const;

private:
    QString m_tela;
};

// "Movimentação do Item" / "Ficha do Estoque".
class TformRelMovItemFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    // Set by the products browse when opened through the form registry.
    Q_PROPERTY(int iIDIdentificador MEMBER iIDIdentificador)
    Q_PROPERTY(bool bHistorico MEMBER bHistorico)
    Q_PROPERTY(bool exibirOpcaoFiltrosAtivos READ exibirOpcaoFiltrosAtivos WRITE SetexibirOpcaoFiltrosAtivos)
    Q_PROPERTY(QVariantList identificadoresFiltrados READ listaFiltrados WRITE defineListaFiltrados)
public:
    explicit TformRelMovItemFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    int iIDIdentificador = 0;
    bool bHistorico = true;
    // The keys of the stock browse's current filter (only the first 100 are read).
    QList<int> identificadoresFiltrados;
    void SetexibirOpcaoFiltrosAtivos(bool exibir);
    bool exibirOpcaoFiltrosAtivos() const;
    QVariantList listaFiltrados() const;
    void defineListaFiltrados(const QVariantList &lista);

    ListaInformacoesRelatorio lista;
    QCheckBox *cbConsiderarFiltrosAtivos;
    QLabel *lblObsFiltros;
    QCheckBox *chbxDocGR;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TOpcoesMovItem m_opcoes;
};

// "Histórico de Seriais".
class TformRelEstoqueHistoricoSeriaisFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelEstoqueHistoricoSeriaisFast(QWidget *parent = nullptr,
                                                 platform::db::Connection *conexao = nullptr);
    int iIDIdentificador = 0;
    QString sDescricaoItem;
    QCheckBox *chbxAtivos;
    QCheckBox *chbxDataVenda;
    QDateEdit *dtpInicial;
    QDateEdit *dtpFinal;
    void FormShow() override;
    void CarregaConsultas() override;
    void chbxAtivosClick();
    void chbxDataVendaClick();
};

// "Histórico do Cliente" / "Ficha do Cliente".
class TformRelClienteFichaFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    // Set by the forms that open it through the form registry.
    Q_PROPERTY(bool bHistorico MEMBER bHistorico)
    Q_PROPERTY(int iIDCliente MEMBER iIDCliente)
    Q_PROPERTY(bool ramoOtica MEMBER ramoOtica)
public:
    explicit TformRelClienteFichaFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    bool bHistorico = true;
    int iIDCliente = 0;
    bool ramoOtica = false; // the issuer is an optical store (line of business 26), read on showing
    ListaInformacoesRelatorio lista;
    QCheckBox *chbxDocGR;
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};

// "Histórico do Fornecedor" / "Ficha do Fornecedor".
class TformRelFornecedorFichaFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    // Set by the supplier form's "Histórico" through the form registry.
    Q_PROPERTY(bool bHistorico MEMBER bHistorico)
    Q_PROPERTY(int iIDFornecedor MEMBER iIDFornecedor)
public:
    explicit TformRelFornecedorFichaFast(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);
    bool bHistorico = true;
    int iIDFornecedor = 0;
    ListaInformacoesRelatorio lista;
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};

// "Movimentação em Contingência".
class TformRelMovContingencia : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelMovContingencia(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QRadioButton *rbTodos;
    QRadioButton *rbDescricao;
    QRadioButton *rbCodigo;
    void CarregaConsultas() override;
};

} // namespace tavil::backoffice
