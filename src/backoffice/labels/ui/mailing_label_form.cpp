/*
 * Prints address labels for a list of customers on a chosen label sheet. The first show fills the
 * model list and reads the saved additional text, and closing the form writes that text back.
 * Choosing a model resets the start position and limits it to the rows and columns of the sheet.
 * For printing, montaRelatorio joins the sheet, the model's database row, the customers and the
 * options on screen into a report, which btnImprimirClick hands to the preview.
 */
#include "backoffice/labels/ui/mailing_label_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "backoffice/labels/mailing_labels.h"
#include "backoffice/labels/sheet_labels.h"
#include "backoffice/labels/ui/label_form_parts.h"
#include "backoffice/labels/ui/sheet_adjustments.h"
#include "platform/report/report_definition.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::labels {

namespace {

// Compared as a whole with the model texts from the database, so one different character makes the
// form start on the first model instead.
const QString kPrimeiro =
    QStringLiteral("50,8mm x 101,6mm - 5 linhas e 2 colunas (10 etiquetas na folha) | 1");

} // namespace

TFormEtiquetaMalaDireta::TFormEtiquetaMalaDireta(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormEtiquetaMalaDireta"));
    setWindowTitle(QStringLiteral("Etiquetas"));
    resize(570, 490);
    auto *v = new QVBoxLayout(this);
    ComboBoxModelos = new QComboBox(this);
    ComboBoxModelos->setObjectName(QStringLiteral("ComboBoxModelos"));
    v->addWidget(ComboBoxModelos);
    auto *qtd = new QHBoxLayout;
    SpinEditQtd = GiroEtiqueta("SpinEditQtd", 1, 9999, 1, this);
    qtd->addWidget(SpinEditQtd);
    qtd->addWidget(new QLabel(QStringLiteral("etiqueta para cada cliente"), this), 1);
    v->addLayout(qtd);
    chbxA = new QCheckBox(QStringLiteral("Imprimir etiqueta de mala direta com \"À\""), this);
    chbxA->setObjectName(QStringLiteral("chbxA"));
    chbxA->setChecked(true);
    chbxFantasia = new QCheckBox(QStringLiteral("Utilizar o nome fantasia"), this);
    chbxFantasia->setObjectName(QStringLiteral("chbxFantasia"));
    chbxEndCobranca = new QCheckBox(QStringLiteral("Utilizar o endereço de cobrança"), this);
    chbxEndCobranca->setObjectName(QStringLiteral("chbxEndCobranca"));
    v->addWidget(chbxA);
    v->addWidget(chbxFantasia);
    v->addWidget(chbxEndCobranca);
    v->addWidget(CriaPosicaoInicial(this, 5, 2, SpinEditLinha, SpinEditColuna));
    // The helper creates the four controls and returns them in this struct; the members below
    // point to the same widgets, so the load, the save and the report all read what is on screen.
    TControlesTextoAdicional adicional;
    auto *texto = CriaGrupoTextoAdicional(this, adicional);
    edtObs = adicional.edtObs;
    SpinEditTamanho = adicional.SpinEditTamanho;
    cbxAlinhamento = adicional.cbxAlinhamento;
    ColorBoxAdicional = adicional.ColorBoxAdicional;
    v->addWidget(texto);
    v->addStretch(1);
    const TBotoesEtiqueta botoes = CriaBotoesEtiqueta(v, this, true);
    btnAjustes = botoes.btnAjustes;
    btnImprimir = botoes.btnImprimir;
    btnCancelar = botoes.btnCancelar;
    // Adding the first item to an empty combo box already changes the current index; m_mostrado
    // holds the handler back until showEvent has finished filling the list.
    connect(ComboBoxModelos, &QComboBox::currentIndexChanged, this, [this] {
        if (m_mostrado)
            ComboBoxModelosChange();
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnAjustes, &QPushButton::clicked, this, [this] { btnAjustesClick(); });
    // close() sends a close event, so leaving by this button also saves the additional text in
    // closeEvent.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
}

void TFormEtiquetaMalaDireta::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once; filling again would duplicate the models and overwrite
    // what the user has typed.
    if (m_mostrado)
        return;
    for (const TModeloEtiqueta &m : ModelosEtiqueta(m_conexao, TTipoFolha::MalaDireta))
        ComboBoxModelos->addItem(m.modelo);
    // findText gives -1 when the text is missing, and max turns that into 0, the first model.
    ComboBoxModelos->setCurrentIndex(std::max(0, ComboBoxModelos->findText(kPrimeiro, Qt::MatchExactly)));
    LeTextoAdicional(m_conexao, QStringLiteral("ETIQUETAS_MALA_"),
                     {edtObs, SpinEditTamanho, cbxAlinhamento, ColorBoxAdicional});
    m_mostrado = true;
    // The index changes above were ignored because m_mostrado was still false, so the limits for
    // the initial model are set here.
    ComboBoxModelosChange();
}

void TFormEtiquetaMalaDireta::closeEvent(QCloseEvent *e)
{
    GravaTextoAdicional(m_conexao, QStringLiteral("ETIQUETAS_MALA_"), QStringLiteral(" de mala direta"),
                        {edtObs, SpinEditTamanho, cbxAlinhamento, ColorBoxAdicional});
    QDialog::closeEvent(e);
}

void TFormEtiquetaMalaDireta::keyPressEvent(QKeyEvent *e)
{
    // The key is consumed here because QDialog would otherwise use Enter to press its default
    // button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) { // Enter moves to the next control
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFormEtiquetaMalaDireta::ComboBoxModelosChange()
{
    const QString modelo = ComboBoxModelos->currentText();
    // Goes back to row 1, column 1 before the limits change, so a position chosen for a larger
    // sheet is not carried over clamped. For an unknown model the old limits stay.
    SpinEditLinha->setValue(1);
    SpinEditColuna->setValue(1);
    if (const TFolhaEtiqueta *f = FolhaEtiqueta(TTipoFolha::MalaDireta, modelo)) {
        SpinEditLinha->setMaximum(f->linhas);
        SpinEditColuna->setMaximum(f->colunas);
    }
}

bool TFormEtiquetaMalaDireta::montaRelatorio(platform::report::Report &relatorio)
{
    const QString modelo = ComboBoxModelos->currentText();
    const TFolhaEtiqueta *folha = FolhaEtiqueta(TTipoFolha::MalaDireta, modelo);
    const std::optional<TModeloEtiqueta> linha = ModeloEtiqueta(m_conexao, TTipoFolha::MalaDireta, modelo);
    // The sheet's geometry and the model's database row come from separate lookups by the same
    // text; the report needs both, and nothing is read from the customers until both are found.
    if (!folha || !linha) {
        shared::MostraMensagem(QStringLiteral("O modelo de etiqueta escolhido não é conhecido."),
                               platform::MessageKind::Warning);
        return false;
    }
    QList<int> ids;
    // The opener of the form supplies the customers through this dynamic property; if it was not
    // set, the list is simply empty.
    for (const QVariant &id : property("identificadores").toList())
        ids << id.toInt();
    TOpcoesMala o;
    o.colunas = folha->colunas;
    o.linha = SpinEditLinha->value();
    o.coluna = SpinEditColuna->value();
    o.porCliente = SpinEditQtd->value();
    o.prefixoA = chbxA->isChecked();
    o.nomeFantasia = chbxFantasia->isChecked();
    o.endCobranca = chbxEndCobranca->isChecked();
    const TResultadoMala r = MontaEtiquetasMalaDireta(ClientesMalaDireta(m_conexao, ids), o);
    for (const QString &aviso : AvisosMalaDireta(r)) // they do not stop the printing
        shared::MostraMensagem(aviso, platform::MessageKind::Warning);
    TTextoAdicionalMala adicional;
    // The additional text is only passed on for sheets whose key starts with "DEZ_"; for the
    // others the struct keeps its defaults, whatever the fields contain.
    if (folha->chave.startsWith(QLatin1String("DEZ_"))) {
        adicional.texto = edtObs->text();
        adicional.tamanho = SpinEditTamanho->value();
        adicional.alinhamento = cbxAlinhamento->currentIndex();
        adicional.cor = ColorBoxAdicional->currentText();
    }
    MontaRelatorioMalaDireta(relatorio, *folha, *linha, r.etiquetas, adicional);
    return true;
}

void TFormEtiquetaMalaDireta::btnImprimirClick()
{
    platform::report::Report relatorio;
    if (montaRelatorio(relatorio))
        platform::report::showReportPreview(relatorio, platform::report::ExportPdf, this);
}

void TFormEtiquetaMalaDireta::btnAjustesClick()
{
    TFormEtiquetasPaginaFastAjustes d(m_conexao, QStringLiteral("FormEtiquetaMalaDireta"),
                                      ComboBoxModelos->currentText(), this);
    d.exec(); // the next print reads the model's row again
}

void InstalaEtiquetasMalaDireta()
{
    // The main connection is dereferenced when the form is created, not at registration, so it
    // must be set by the time the form is opened.
    shared::RegistraFormulario(QStringLiteral("TFormEtiquetaMalaDireta"), [](QWidget *dono) -> QWidget * {
        return new TFormEtiquetaMalaDireta(*shared::ConexaoPrincipal, dono);
    });
}

} // namespace tavil::backoffice::labels
