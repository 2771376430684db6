/*
 * Builds a two-tab form that edits the current row of CDSALTERACAO. The text fields and the
 * transport lookup are bound to that dataset through DSALTERACAO, but three combo boxes (two
 * states and the intermediation form) have no data source: DSALTERACAODataChange fills them from
 * the row, and DeclaracaoAtual reads them directly. Saving gathers the row and the combos into one
 * DeclaracaoImportacao, validates it, and then posts the row. Saving and deleting both close the
 * form with mrOk.
 */
#include "backoffice/registrations/tax/ui/declaracao_importacao_form.h"
#include "backoffice/registrations/tax/consultas_tributos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/dataset/provider.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::dataset::DataSetState;

namespace {

// Keeps an amount left blank apart from a typed 0: a null field gives no value, a zero gives 0.
ValorOpcional Valor(const platform::dataset::ClientDataSet &cds, const char *campo)
{
    const auto &f = cds.fieldByName(QString::fromLatin1(campo));
    if (f.isNull())
        return std::nullopt;
    return f.asCurrency();
}

} // namespace

// The widgets are created in the order in which they appear on the form. The transport lookup gets
// its list and its field only in FormShow.
TFDeclaracaoImportacao::TFDeclaracaoImportacao(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_dsVias(new platform::dataset::DataSource(this))
{
    setWindowTitle(QStringLiteral("Declaração de Importação / Exportação"));
    auto *paginas = new QTabWidget(Conteudo());
    (new QVBoxLayout(Conteudo()))->addWidget(paginas);
    auto *declaracao = new QWidget(paginas);
    auto *exportacao = new QWidget(paginas);
    paginas->addTab(declaracao, QStringLiteral("Declaração"));
    paginas->addTab(exportacao, QStringLiteral("Informações de exportação Indireta"));
    auto *form = new QFormLayout(declaracao);
    auto *formExp = new QFormLayout(exportacao);
    // The object name is "DBEdit" plus the field name, such as "DBEditNUM_DECL". The function
    // controle finds the edits by that name, so changing the pattern would stop the focus from
    // moving to a refused field.
    auto edit = [this](QFormLayout *f, QWidget *pai, const char *campo, const char *rotulo) {
        auto *e = new platform::ui::DBEdit(pai);
        e->setObjectName(QStringLiteral("DBEdit") + QString::fromLatin1(campo));
        e->setDataSource(DSALTERACAO);
        e->setDataField(QString::fromLatin1(campo));
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    // A plain combo box does not follow the dataset, so each one made here also needs its line in
    // DSALTERACAODataChange and in DeclaracaoAtual.
    auto combo = [](QFormLayout *f, QWidget *pai, const char *nome, const char *rotulo,
                    const QStringList &itens) {
        auto *c = new QComboBox(pai);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        f->addRow(QString::fromUtf8(rotulo), c);
        return c;
    };
    // The blank first entry stands for no choice. It also gives an empty field an entry to select
    // when the combos are filled from the row.
    QStringList ufs = EstadosBrasileiros();
    ufs.prepend(QString());
    DBEditNUM_DECL = edit(form, declaracao, "NUM_DECL", "Número do Documento de Importação (DI/DSI/DA)");
    DBEditDT_REGDECL = edit(form, declaracao, "DT_REGDECL", "Data de Registro da DI/DSI/DA");
    DBEditLOC_DESEMB = edit(form, declaracao, "LOC_DESEMB", "Local de Desembaraço");
    // "EX" is added to this list only; the list for the acquirer's state further down has just the
    // states and the blank.
    cbUF_DESEMB =
        combo(form, declaracao, "cbUF_DESEMB", "UF do Desembaraço Aduaneiro", ufs + QStringList{"EX"});
    DBEditDT_DESEMB = edit(form, declaracao, "DT_DESEMB", "Data do Desembaraço Aduaneiro");
    DBEditCOD_EXPORTADOR = edit(form, declaracao, "COD_EXPORTADOR", "Código do Exportador");
    DBEditNUM_ADICAO = edit(form, declaracao, "NUM_ADICAO", "Número da Adição");
    DBEditSEQ_ADICAO = edit(form, declaracao, "SEQ_ADICAO", "Sequencial de adições");
    DBEditCOD_FABEST = edit(form, declaracao, "COD_FABEST", "Código do fabricante estrangeiro");
    DBEditVLR_DESITEM = edit(form, declaracao, "VLR_DESITEM", "Valor do desconto do item da DI - Adição");
    DBEditVLR_BCIIMPI = edit(form, declaracao, "VLR_BCIIMPI", "Base de Cálculo do Imposto Importação");
    DBEditVLR_DESPAD = edit(form, declaracao, "VLR_DESPAD", "Valor das despesas Aduaneiras");
    DBEditVLR_IMPIMP = edit(form, declaracao, "VLR_IMPIMP", "Valor do Imposto de Importação");
    DBEditVLR_IMPIOF =
        edit(form, declaracao, "VLR_IMPIOF", "Valor IOF - Imposto sobre Operações Financeiras ");
    DBEditVAFRMM = edit(form, declaracao, "VAFRMM",
                        "Valor AFRMM - Adicional ao Frete para Renovação da Marinha Mercante");
    dblVIA_TRANSP = new platform::ui::DBLookupComboBox(declaracao);
    dblVIA_TRANSP->setObjectName(QStringLiteral("dblVIA_TRANSP"));
    form->addRow(QStringLiteral("Via de Transporte Internacional"), dblVIA_TRANSP);
    QStringList formas = FormasIntermediacao();
    formas.prepend(QString());
    cbTPINTERMEDIO =
        combo(form, declaracao, "cbTPINTERMEDIO", "Forma de Importação quanto a Intermediação", formas);
    DBEditCNPJ = edit(form, declaracao, "CNPJ", "CNPJ do Adquirente ou do Encomendante");
    cbUF_TERCEIRO = combo(form, declaracao, "cbUF_TERCEIRO", "UF do Adquirente ou do Encomendante", ufs);
    DBEditNDRAW = edit(form, declaracao, "NDRAW", "Número do ato concessório de Drawback");
    DBEditNRE = edit(formExp, exportacao, "NRE", "Número do Registro de Exportação ");
    DBEditCHNFE = edit(formExp, exportacao, "CHNFE", "Chave de Acesso da NF-e recebida para exportação");
    DBEditCHNFE->setToolTip(
        QStringLiteral("Observação: No caso de operação com CFOP 3.503, informar a chave  de "
                       "acesso da NF-e que efetivou a  exportação"));
    DBEditQEXPORT = edit(formExp, exportacao, "QEXPORT", "Quantidade do item realmente exportado");
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), Conteudo());
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnExcluir->setToolTip(QStringLiteral("Remover os dados"));
    form->addRow(btnExcluir);
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    // Both signals lead to the same refresh: a data change can alter what the combos show, and a
    // state change such as opening or closing the dataset can alter whether there is a row to save
    // or delete.
    connect(DSALTERACAO, &platform::dataset::DataSource::dataChanged, this,
            [this] { DSALTERACAODataChange(); });
    connect(DSALTERACAO, &platform::dataset::DataSource::stateChanged, this,
            [this] { DSALTERACAODataChange(); });

    // The transport list is read through the shared main connection rather than the one passed to
    // the constructor, so ConexaoPrincipal must be set before the form is created.
    m_provedorVias = std::make_unique<platform::dataset::Provider>(*shared::ConexaoPrincipal);
    m_vias.setProvider(m_provedorVias.get());
    m_dsVias->setDataSet(&m_vias);
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->show();
    resize(607, 640);
}

// m_dsVias is a child object and is destroyed by the QObject base, after the members of this
// class. Without detaching it here it would for a while point at an m_vias that no longer exists.
TFDeclaracaoImportacao::~TFDeclaracaoImportacao()
{
    m_dsVias->setDataSet(nullptr);
}

// Gives a new row its starting values. One reading of the server's clock serves both dates, so
// they are equal and do not depend on the workstation's date.
void TFDeclaracaoImportacao::CDSALTERACAOAfterInsert()
{
    const QDate hoje = shared::LeDataHoraServidor(nullptr, u'D').date();
    CDSALTERACAO.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(0);
    CDSALTERACAO.fieldByName(QStringLiteral("DT_REGDECL")).setValue(hoje);
    CDSALTERACAO.fieldByName(QStringLiteral("DT_DESEMB")).setValue(hoje);
}

void TFDeclaracaoImportacao::FormShow()
{
    TFPadraoFormGeral::FormShow();
    m_provedorVias->query().setSql(TConsultasTributos::ViasTransporte());
    // The list is opened before the lookup is attached to it and to the row, so the lookup has its
    // entries when it first looks for the row's ID_VIA_TRANSP.
    m_vias.open();
    dblVIA_TRANSP->setListSource(m_dsVias);
    dblVIA_TRANSP->setKeyField(QStringLiteral("ID_VIA_TRANSP"));
    dblVIA_TRANSP->setListField(QStringLiteral("DESCRICAO"));
    dblVIA_TRANSP->setDataSource(DSALTERACAO);
    dblVIA_TRANSP->setDataField(QStringLiteral("ID_VIA_TRANSP"));
    // The row may have become current before the form was shown, so the combos and buttons are
    // brought into line with it explicitly instead of waiting for the next signal.
    DSALTERACAODataChange();
    DBEditNUM_DECL->setFocus();
}

// Runs on every data or state change, so it has to cope with a closed or empty dataset: the
// buttons are then disabled and the combos are left as they are.
void TFDeclaracaoImportacao::DSALTERACAODataChange()
{
    const bool linha = CDSALTERACAO.active() && !CDSALTERACAO.isEmpty();
    btngravar->setEnabled(linha);
    btnExcluir->setEnabled(linha);
    if (!linha)
        return;
    // Picks the first entry that begins with the stored text. The dataset keeps just a code while
    // the list shows longer text, so a stored "2" selects the first entry starting with "2". The
    // search begins at 1 to pass over the blank entry, and an empty or unmatched code falls back
    // to that entry at index 0.
    auto seleciona = [](QComboBox *c, const QString &inicio) {
        int indice = 0;
        for (int i = 1; !inicio.isEmpty() && i < c->count(); ++i)
            if (c->itemText(i).startsWith(inicio)) {
                indice = i;
                break;
            }
        c->setCurrentIndex(indice);
    };
    // A combo that has the focus is not refilled, so a signal arriving while the user is choosing
    // does not replace the entry under their hands. The same test guards the two state combos.
    if (!cbTPINTERMEDIO->hasFocus())
        seleciona(cbTPINTERMEDIO, CDSALTERACAO.fieldByName(QStringLiteral("TPINTERMEDIO")).asString());
    // On a combo that is not editable, setCurrentText selects the entry with exactly this text and
    // leaves the selection unchanged when there is none.
    if (!cbUF_DESEMB->hasFocus())
        cbUF_DESEMB->setCurrentText(CDSALTERACAO.fieldByName(QStringLiteral("UF_DESEMB")).asString());
    if (!cbUF_TERCEIRO->hasFocus())
        cbUF_TERCEIRO->setCurrentText(CDSALTERACAO.fieldByName(QStringLiteral("UF_TERCEIRO")).asString());
}

// Collects the values for validation from two places: the dataset fields, and the three unbound
// combos as they stand on screen. Text still pending in an edit is not seen here, which is why
// btngravarClick calls updateRecord first.
DeclaracaoImportacao TFDeclaracaoImportacao::DeclaracaoAtual() const
{
    const auto &c = CDSALTERACAO;
    auto texto = [&c](const char *campo) { return c.fieldByName(QString::fromLatin1(campo)).asString(); };
    DeclaracaoImportacao d;
    d.idNfcItem = int(c.fieldByName(QStringLiteral("ID_NFCITEM")).asInteger());
    d.numDecl = texto("NUM_DECL");
    d.dtRegDecl = c.fieldByName(QStringLiteral("DT_REGDECL")).asDate();
    d.locDesemb = texto("LOC_DESEMB");
    d.ufDesemb = cbUF_DESEMB->currentText();
    d.dtDesemb = c.fieldByName(QStringLiteral("DT_DESEMB")).asDate();
    d.codExportador = texto("COD_EXPORTADOR");
    d.numAdicao = texto("NUM_ADICAO");
    d.seqAdicao = texto("SEQ_ADICAO");
    d.codFabEst = texto("COD_FABEST");
    d.vlrDesItem = Valor(c, "VLR_DESITEM");
    d.vlrBcIImpI = Valor(c, "VLR_BCIIMPI");
    d.vlrDesPad = Valor(c, "VLR_DESPAD");
    d.vlrImpImp = Valor(c, "VLR_IMPIMP");
    d.vlrImpIof = Valor(c, "VLR_IMPIOF");
    d.vAfrmm = Valor(c, "VAFRMM");
    d.idViaTransp = int(c.fieldByName(QStringLiteral("ID_VIA_TRANSP")).asInteger());
    // This is the full text of the entry, not the code that the dataset field holds.
    d.tpIntermedio = cbTPINTERMEDIO->currentText();
    d.cnpj = texto("CNPJ");
    d.ufTerceiro = cbUF_TERCEIRO->currentText();
    d.nDraw = texto("NDRAW");
    d.nre = texto("NRE");
    d.chNFe = texto("CHNFE");
    d.qExport = Valor(c, "QEXPORT");
    return d;
}

// Finds the widget for a field name reported by the validation. The combos and the lookup are
// named outside the "DBEdit" pattern and need their own cases; a name that matches nothing gives
// null, which the caller tests for.
QWidget *TFDeclaracaoImportacao::controle(const QString &campo) const
{
    if (campo == QLatin1String("UF_DESEMB"))
        return cbUF_DESEMB;
    if (campo == QLatin1String("UF_TERCEIRO"))
        return cbUF_TERCEIRO;
    if (campo == QLatin1String("TPINTERMEDIO"))
        return cbTPINTERMEDIO;
    if (campo == QLatin1String("ID_VIA_TRANSP"))
        return dblVIA_TRANSP;
    return findChild<QWidget *>(QStringLiteral("DBEdit") + campo);
}

void TFDeclaracaoImportacao::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    if (!CDSALTERACAO.active() || CDSALTERACAO.isEmpty())
        return;
    CDSALTERACAO.updateRecord();
    const auto recusa = ValidaDeclaracaoImportacao(DeclaracaoAtual());
    // A refusal leaves the form open with the row not posted, so the user can correct the field
    // and save again.
    if (recusa.recusada()) {
        shared::MostraMensagem(recusa.mensagem, recusa.tipo);
        if (auto *w = controle(recusa.campo))
            w->setFocus();
        return;
    }
    // Only a row at rest has to be put into edit mode; one already being inserted or edited
    // accepts the writes below.
    if (CDSALTERACAO.state() == DataSetState::Browse)
        CDSALTERACAO.edit();
    CDSALTERACAO.fieldByName(QStringLiteral("UF_DESEMB")).setAsString(cbUF_DESEMB->currentText());
    CDSALTERACAO.fieldByName(QStringLiteral("UF_TERCEIRO")).setAsString(cbUF_TERCEIRO->currentText());
    // The code is stored instead of the shown text, which is the form DSALTERACAODataChange
    // expects when it looks for the entry by its beginning.
    CDSALTERACAO.fieldByName(QStringLiteral("TPINTERMEDIO"))
        .setAsString(CodigoIntermediacao(cbTPINTERMEDIO->currentText()));
    // The rounding comes after the validation, which therefore saw the amount as it was typed.
    const auto imposto = ArredondaImpostoImportacao(Valor(CDSALTERACAO, "VLR_IMPIMP"));
    CDSALTERACAO.fieldByName(QStringLiteral("VLR_IMPIMP")).setAsCurrency(*imposto);
    // The post has to precede the closing, because FormCloseQuery cancels a row that is still in
    // the Insert state.
    CDSALTERACAO.post();
    Modal = platform::ui::mrOk;
    done(Modal);
}

// Asks for no confirmation. The result is the same mrOk as for saving, so a caller has to look at
// the dataset to tell the two apart.
void TFDeclaracaoImportacao::btnExcluirClick()
{
    if (!CDSALTERACAO.active() || CDSALTERACAO.isEmpty())
        return;
    CDSALTERACAO.deleteRecord();
    Modal = platform::ui::mrOk;
    done(Modal);
}

// A new row that was not posted is dropped here, so leaving the form does not keep a half-filled
// declaration. A row in any other state is left to the base class, which also decides whether the
// form may close.
bool TFDeclaracaoImportacao::FormCloseQuery()
{
    if (CDSALTERACAO.state() == DataSetState::Insert) {
        CDSALTERACAO.cancel();
    }
    return TFPadraoFormGeral::FormCloseQuery();
}

} // namespace tavil::backoffice
