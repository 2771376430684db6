#pragma once

#include <functional>
#include <memory>

#include "backoffice/main/audit_viewer.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QSplitter;
class QTreeWidget;

namespace tavil::platform::dataset {
class DataSource;
class Provider;
} // namespace tavil::platform::dataset
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice {

// "Visualização de eventos do sistema - Auditoria": the audit events of a type, period and user, or the
// product field changes (type 32), with the export of the grid as an HTML page. Its property "Tag" 2 (the
// tax-rule service's change log) opens on the product field changes and searches at once.
class TFormAuditoria : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormAuditoria(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TFormAuditoria() override;

    QDateEdit *dtpInicial, *dtpFinal;
    QComboBox *dblFuncionario;
    QTreeWidget *TreeViewTipos;
    QPushButton *btnPesquisar, *btnExportar;
    QSplitter *Splitter1;
    platform::ui::DBGrid *DBGridEventos, *DBGridConversao;
    platform::dataset::ClientDataSet cdsEventos, cdsConversao;

    void FormShow() override;
    void FormKeyDown(QKeyEvent *event) override;
    void btnPesquisarClick();
    void btnExportarClick();
    // The type of the selected node (empty: none selected).
    QString TipoSelecionado() const;
    // The grid the last search filled (the events' or the changes').
    platform::ui::DBGrid *GradeAtiva() const;

    // Opens the exported page (default: the desktop's program for it). Tests replace it.
    std::function<void(const QString &arquivo)> AbreExportacao;
    // The path of the last export (empty: nothing exported).
    QString ArquivoExportado;

private:
    void MostraTiposInteiros();

    platform::db::Connection &m_conexao;
    std::unique_ptr<platform::dataset::Provider> m_provEventos, m_provConversao;
    platform::dataset::DataSource *m_fonteEventos, *m_fonteConversao;
    bool m_conversaoAtiva = false;
};

} // namespace tavil::backoffice
