#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_totais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include <QCheckBox>

#include "backoffice/documents/purchase/model/bases_custo_nfcompra.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

// --- quick registrations --------------------------------------------------------------------------------

void TFormNFCompra::MenuTransportadorNovoClick()
{
    TFormCadFornecedores f(m_conexao, this);
    f.wid_ramo = 34; // the carriers' line of business
    if (executaDialogo(f) != QDialog::Accepted || f.iid_fornecedor <= 0)
        return;
    transporte->PreencheTransportadoras();
    transporte->dblTransportadora->setCurrentIndex(
        std::max(0, transporte->dblTransportadora->findData(f.iid_fornecedor)));
    dados.GravaCampoCabecalho("ID_TRANSPORTA", f.iid_fornecedor);
    transporte->MostraTransportadora(f.iid_fornecedor);
}

// --- taxes section --------------------------------------------------------------------------------------

void TFormNFCompra::MontaPainelIPI(QWidget *c)
{
    pnlIPI = new QFrame(c);
    pnlIPI->setObjectName(QStringLiteral("pnlIPI"));
    static_cast<QFrame *>(pnlIPI)->setFrameShape(QFrame::Box);
    pnlIPI->setAutoFillBackground(true);
    pnlIPI->setGeometry(360, 2, 410, 74);
    auto *titulo = new QLabel(QStringLiteral("Incluir na base de cálculo do IPI:"), pnlIPI);
    titulo->move(6, 4);
    const char *nomes[] = {"chbxIPISeguro", "chbxIPIFrete", "chbxIPIOutrasDespesas",
                           "chbIPIImpostoImportacao", "chbxIPIDesconto"};
    const QString textos[] = {QStringLiteral("Seguro"), QStringLiteral("Frete"),
                              QStringLiteral("Outras despesas"), QStringLiteral("Imposto Importação"),
                              QStringLiteral("Desconto")};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QCheckBox(textos[i], pnlIPI);
        b->setObjectName(QString::fromLatin1(nomes[i]));
        b->move(6 + (i % 3) * 130, 24 + (i / 3) * 22);
        chbxIPI[i] = b;
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), pnlIPI);
    ok->setObjectName(QStringLiteral("btnIPIOK"));
    ok->setGeometry(350, 44, 52, 24);
    connect(ok, &QPushButton::clicked, this, [this] {
        purchase::TBasesIPI b;
        b.seguro = chbxIPI[0]->isChecked();
        b.frete = chbxIPI[1]->isChecked();
        b.outrasDespesas = chbxIPI[2]->isChecked();
        b.impostoImportacao = chbxIPI[3]->isChecked();
        b.desconto = chbxIPI[4]->isChecked();
        dados.GravaCampoCabecalho("CODIGO_BASE_IPI", purchase::GravaCodigoBaseIPI(b));
        pnlIPI->hide();
    });
    pnlIPI->installEventFilter(this);
    pnlIPI->hide();
    BitBtnBaseIPI = new QPushButton(QStringLiteral("Base do IPI"), c);
    BitBtnBaseIPI->setObjectName(QStringLiteral("BitBtnBaseIPI"));
    BitBtnBaseIPI->setGeometry(260, 37, 90, 24);
    connect(BitBtnBaseIPI, &QPushButton::clicked, this, [this] {
        pnlIPI->show();
        pnlIPI->raise();
        pnlIPIEnter();
        chbxIPI[0]->setFocus();
    });
}

void TFormNFCompra::pnlIPIEnter()
{
    const purchase::TBasesIPI b = purchase::LeCodigoBaseIPI(dados.CampoCabecalho("CODIGO_BASE_IPI").toInt());
    const bool marcas[] = {b.seguro, b.frete, b.outrasDespesas, b.impostoImportacao, b.desconto};
    for (int i = 0; i < 5; ++i)
        chbxIPI[i]->setChecked(marcas[i]);
}

void TFormNFCompra::BitBtnImpostosClick()
{
    AlternaSecaoExclusiva(PanelCalculoImp);
}

bool TFormNFCompra::FiltraPaineis(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress && (objeto == pnlIPI || objeto == totais->PanelConfBase)) {
        static_cast<QWidget *>(objeto)->hide();
        return true;
    }
    return false;
}

} // namespace tavil::backoffice::purchase_form
