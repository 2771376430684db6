/*
 * Edits the export fields of the invoice header in a frame floating over the sale window. Values
 * travel both ways: Mostra loads the controls from the header dataset, and a change in a control
 * is written back through the window. The panel starts disabled and hidden, so Habilita(true) has
 * to come before Mostra has any effect.
 */
#include "backoffice/documents/sale/ui/painel_exportacao_nfvenda.h"

#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

TPainelExportacaoNFVenda::TPainelExportacaoNFVenda(TFormNFVenda &janela, const QStringList &ufs)
    : QFrame(&janela), m_janela(janela)
{
    setObjectName(QStringLiteral("pnlExportacao"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *ge = new QGridLayout(this);
    auto *fecha = new QPushButton(QStringLiteral("X"), this);
    fecha->setObjectName(QStringLiteral("Label16"));
    fecha->setFlat(true);
    fecha->setFixedWidth(20);
    dbcbxUF_EMBARQ = new QComboBox(this);
    dbcbxUF_EMBARQ->setObjectName(QStringLiteral("dbcbxUF_EMBARQ"));
    dbcbxUF_EMBARQ->addItem(QString());
    dbcbxUF_EMBARQ->addItems(ufs);
    dbedtLOC_EMBARQ = Edit(this, "dbedtLOC_EMBARQ", 220);
    dbedtLOC_EMBARQ->setMaxLength(60);
    dbedtLOC_DESPACHO = Edit(this, "dbedtLOC_DESPACHO", 220);
    dbedtLOC_DESPACHO->setMaxLength(60);
    LabelEmbarque = new QLabel(QStringLiteral("Dados de exportação"), this);
    LabelEmbarque->setObjectName(QStringLiteral("LabelEmbarque"));
    ge->addWidget(LabelEmbarque, 0, 0, 1, 2);
    ge->addWidget(fecha, 0, 2, Qt::AlignRight);
    ge->addWidget(new QLabel(QStringLiteral("UF de embarque"), this), 1, 0);
    ge->addWidget(dbcbxUF_EMBARQ, 1, 1);
    ge->addWidget(new QLabel(QStringLiteral("Local de embarque"), this), 2, 0);
    ge->addWidget(dbedtLOC_EMBARQ, 2, 1, 1, 2);
    ge->addWidget(new QLabel(QStringLiteral("Local de despacho"), this), 3, 0);
    ge->addWidget(dbedtLOC_DESPACHO, 3, 1, 1, 2);
    setFixedHeight(108);
    setEnabled(false);
    // Marks the child as explicitly hidden; otherwise Qt would show the frame together with the
    // window.
    hide();
    connect(fecha, &QPushButton::clicked, &janela, &TFormNFVenda::pnlExportacaoClick);
    // The combo writes on a change of text, also one that Mostra makes; the two edits below write
    // when editing ends, which setText does not trigger.
    connect(dbcbxUF_EMBARQ, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { GravaExportacao("UF_EMBARQ", t); });
    connect(dbedtLOC_EMBARQ, &QLineEdit::editingFinished, this,
            [this] { GravaExportacao("LOC_EMBARQ", dbedtLOC_EMBARQ->text()); });
    connect(dbedtLOC_DESPACHO, &QLineEdit::editingFinished, this,
            [this] { GravaExportacao("LOC_DESPACHO", dbedtLOC_DESPACHO->text()); });
}

// Blank input is stored as null rather than as an empty string: " Santos " is written as "Santos",
// and three spaces as a null QVariant.
void TPainelExportacaoNFVenda::GravaExportacao(const char *campo, const QString &valor)
{
    // the values go to the header's export fields when it carries them
    if (m_janela.dados.CDSNFVENDA.findField(QString::fromLatin1(campo)))
        m_janela.GravaCampo(campo, valor.trimmed().isEmpty() ? QVariant() : QVariant(valor.trimmed()));
}

void TPainelExportacaoNFVenda::Habilita(bool exportacao)
{
    setEnabled(exportacao);
    if (!exportacao)
        hide();
}

void TPainelExportacaoNFVenda::Mostra(const QWidget *botao)
{
    if (!isEnabled())
        return;
    const auto texto = [this](const char *campo) {
        return m_janela.dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo)).asString().trimmed();
    };
    // findText gives -1 for a state missing from the list; qMax turns that into entry 0, the empty
    // one.
    dbcbxUF_EMBARQ->setCurrentIndex(qMax(0, dbcbxUF_EMBARQ->findText(texto("UF_EMBARQ"))));
    dbedtLOC_EMBARQ->setText(texto("LOC_EMBARQ"));
    dbedtLOC_DESPACHO->setText(texto("LOC_DESPACHO"));
    adjustSize();
    // The height is fixed at 108, so for a button at y 600 the panel's top lands at 600 - 108 - 4
    // = 488, a gap of 4 pixels above the button.
    move(botao->x(), botao->y() - height() - 4);
    show();
    raise();
    dbcbxUF_EMBARQ->setFocus();
}

} // namespace tavil::backoffice::sale
