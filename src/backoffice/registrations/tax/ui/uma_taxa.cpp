#include "backoffice/registrations/tax/ui/uma_taxa.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/tax/ui/tax_widgets.h"
#include "platform/core/convert_error.h"
#include "platform/db/db_error.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::MessageKind;

TFormUmaTaxa::TFormUmaTaxa(QWidget *parent) : TFPadraoFormGeral(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Taxa de ICMS"));
    auto *layout = new QVBoxLayout(Conteudo());
    auto *campos = new QFormLayout;
    auto edit = [&](QLineEdit *&e, const char *nome, const char *rotulo, int tamanho = 0) {
        e = new QLineEdit(Conteudo());
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho)
            e->setMaxLength(tamanho);
        campos->addRow(QString::fromUtf8(rotulo), e);
    };
    edit(edtIdCti, "edtIdCti", "Taxa", 3);
    edit(edtDescricao, "edtDescricao", "Descrição", 70);
    edit(edtBaseIcms, "edtBaseIcms", "Base ICMS");
    edit(edtBaseIcmsFe, "edtBaseIcmsFe", "Base ICMS F. E.");
    edit(edtBaseIcmsSt, "edtBaseIcmsSt", "Base ICMS-ST");
    edit(edtBaseIss, "edtBaseIss", "Base ISS");
    edit(edtIss, "edtIss", "ISS");
    edit(edtPorDif, "edtPorDif", "% Diferimento");
    layout->addLayout(campos);
    layout->addWidget(new QLabel(QStringLiteral("Alíquota ICMS por UF"), Conteudo()));
    DBGridTaxa = GradeEstados(Conteudo(), QStringLiteral("DBGridTaxa"));
    layout->addWidget(DBGridTaxa);
    cbBCPorUF = new QCheckBox(QStringLiteral("Controlar Base de Cálculo e CST por UF"), Conteudo());
    cbBCPorUF->setObjectName(QStringLiteral("cbBCPorUF"));
    layout->addWidget(cbBCPorUF);
    pnlBCPorUF = new QWidget(Conteudo());
    pnlBCPorUF->setObjectName(QStringLiteral("pnlBCPorUF"));
    auto *painel = new QVBoxLayout(pnlBCPorUF);
    painel->addWidget(
        new QLabel(QStringLiteral("O Controle da Base de Cálculo por UF tem efeito apenas nos módulos de "
                                  "Notas fiscal de Venda, Nota fiscal de Compra e Nota Fiscal Manual."),
                   pnlBCPorUF));
    painel->addWidget(
        new QLabel(QStringLiteral("Demais locais permanecem utilizando a Base ICMS e Base ICMS-ST "
                                  "informadas no cadastro da Taxa."),
                   pnlBCPorUF));
    PageControl = new QTabWidget(pnlBCPorUF);
    dbgBC = GradeEstados(PageControl, QStringLiteral("dbgBC"));
    dbgBCST = GradeEstados(PageControl, QStringLiteral("dbgBCST"));
    dbgCstUf = GradeEstados(PageControl, QStringLiteral("dbgCstUf"));
    PageControl->addTab(dbgBC, QStringLiteral("Base de Cálculo"));
    PageControl->addTab(dbgBCST, QStringLiteral("Base de Cálculo ST"));
    PageControl->addTab(dbgCstUf, QStringLiteral("CST"));
    painel->addWidget(PageControl);
    layout->addWidget(pnlBCPorUF);
    pnlBCPorUF->hide();
    connect(cbBCPorUF, &QCheckBox::toggled, this, [this] { cbBCPorUFClick(); });
    connect(edtIdCti, &QLineEdit::editingFinished, this, [this] { edtIdCtiExit(); });
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->show();
    resize(770, 520);
}

void TFormUmaTaxa::FormShow()
{
    TFPadraoFormGeral::FormShow();
    auto &conexao = *shared::ConexaoPrincipal;
    m_cstPorUf = TaxaControlaCSTPorUF(conexao);
    const auto lida = sid_cti.isEmpty() ? std::nullopt : CarregaTaxa(conexao, sid_cti);
    taxa = lida ? *lida : NovaTaxa();
    edtIdCti->setText(taxa.idCti);
    edtIdCti->setReadOnly(!sid_cti.isEmpty());
    edtIdCti->setStyleSheet(sid_cti.isEmpty() ? QString() : QStringLiteral("background-color: #818181"));
    edtDescricao->setText(taxa.descricao);
    edtBaseIcms->setText(TextoValor(taxa.baseIcms));
    edtBaseIcmsFe->setText(TextoValor(taxa.baseIcmsFe));
    edtBaseIcmsSt->setText(TextoValor(taxa.baseIcmsSt));
    edtBaseIss->setText(TextoValor(taxa.baseIss));
    edtIss->setText(TextoValor(taxa.iss));
    edtPorDif->setText(TextoValor(taxa.porDif, 4));
    EscreveGradeEstados(DBGridTaxa, taxa.aliquota);
    EscreveGradeEstados(dbgBC, taxa.bc);
    EscreveGradeEstados(dbgBCST, taxa.bcSt);
    EscreveGradeEstados(dbgCstUf, taxa.cst);
    cbBCPorUF->setChecked(taxa.bcPorUf);
    pnlBCPorUF->setVisible(taxa.bcPorUf);
    if (!m_cstPorUf) {
        PageControl->setTabVisible(2, false);
        cbBCPorUF->setText(QStringLiteral("Controlar Base de Cálculo por UF"));
    }
    (sid_cti.isEmpty() ? edtIdCti : edtDescricao)->setFocus();
}

void TFormUmaTaxa::cbBCPorUFClick()
{
    pnlBCPorUF->setVisible(cbBCPorUF->isChecked());
}

void TFormUmaTaxa::edtIdCtiExit()
{
    if (edtIdCti->isReadOnly())
        return;
    if (TaxaJaCadastrada(*shared::ConexaoPrincipal, edtIdCti->text(), taxa.idCti)) {
        shared::MostraMensagem(QString::fromUtf8(kTaxaJaCadastrada), MessageKind::Warning);
        edtIdCti->setText(taxa.idCti);
        return;
    }
    taxa.idCti = edtIdCti->text();
}

void TFormUmaTaxa::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    edtIdCtiExit();
    TaxaUF t = taxa;
    try {
        t.descricao = edtDescricao->text();
        t.baseIcms = LeTextoValor(edtBaseIcms->text());
        t.baseIcmsFe = LeTextoValor(edtBaseIcmsFe->text());
        t.baseIcmsSt = LeTextoValor(edtBaseIcmsSt->text());
        t.baseIss = LeTextoValor(edtBaseIss->text());
        t.iss = LeTextoValor(edtIss->text());
        t.porDif = LeTextoValor(edtPorDif->text());
        t.aliquota = LeGradeValores(DBGridTaxa);
        t.bc = LeGradeValores(dbgBC);
        t.bcSt = LeGradeValores(dbgBCST);
        t.cst = LeGradeTextos(dbgCstUf);
    } catch (const platform::EConvertError &) {
        shared::MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        return;
    }
    t.bcPorUf = cbBCPorUF->isChecked();
    const QString falta = ValidaTaxa(t);
    if (!falta.isEmpty()) {
        shared::MostraMensagem(falta, MessageKind::Warning);
        return;
    }
    if (t.bcPorUf && m_cstPorUf) {
        const QString cst = ValidaCSTPorUF(*shared::ConexaoPrincipal, t);
        if (!cst.isEmpty()) {
            shared::MostraMensagem(cst, MessageKind::Information);
            PageControl->setCurrentIndex(2);
            return;
        }
    }
    try {
        GravaTaxa(*shared::ConexaoPrincipal, t, m_cstPorUf);
    } catch (const platform::db::DbError &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return;
    }
    taxa = t;
    Modal = platform::ui::mrOk;
    done(Modal);
}

} // namespace tavil::backoffice
