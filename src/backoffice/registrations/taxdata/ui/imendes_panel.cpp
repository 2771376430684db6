/*
 * Builds the service's group box in the product form and keeps its controls in step with the
 * current goods row. Each handler asks the m_cadastro callback for the record again, so no
 * reference to it is held between events. A query runs through the consulta object and ends in
 * depois(), which has the form show a changed record and then refreshes the panel with Atualiza().
 * The two check boxes write straight into the row.
 */
#include "backoffice/registrations/taxdata/ui/imendes_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

TPainelIMendes::TPainelIMendes(platform::db::Connection &conexao, Cadastro cadastro,
                               std::function<void()> mostra, QWidget *parent)
    : QGroupBox(kNomeServicoIMendes, parent), consulta(conexao), m_cadastro(std::move(cadastro)),
      m_mostra(std::move(mostra))
{
    setObjectName(QStringLiteral("pnlIMendes"));
    auto *l = new QVBoxLayout(this);
    lbStatusIMendes = new QLabel(QStringLiteral("Não consultado"), this);
    lbStatusIMendes->setObjectName(QStringLiteral("lbStatusIMendes"));
    l->addWidget(lbStatusIMendes);
    auto *b = new QHBoxLayout;
    btnConsultarEAN = new QPushButton(QStringLiteral("Consultar EAN"), this);
    btnConsultarEAN->setObjectName(QStringLiteral("btnConsultarEAN"));
    btnConsultarEAN->setToolTip(
        QStringLiteral("Fazer consulta no Cadastro Inteligente pelo Código de Barras"));
    btnSemEAN = new QPushButton(QStringLiteral("Consultar Descrição"), this);
    btnSemEAN->setObjectName(QStringLiteral("btnSemEAN"));
    btnFuncoesIMendes = new QPushButton(QStringLiteral("Funções Cad. Inteligente"), this);
    btnFuncoesIMendes->setObjectName(QStringLiteral("btnFuncoesIMendes"));
    chbxRefeicao = new QCheckBox(QStringLiteral("Refeição"), this);
    chbxRefeicao->setObjectName(QStringLiteral("chbxRefeicao"));
    chbxConsultar = new QCheckBox(QStringLiteral("Consultar"), this);
    chbxConsultar->setObjectName(QStringLiteral("chbxConsultar"));
    for (QWidget *w : std::initializer_list<QWidget *>{btnConsultarEAN, btnSemEAN, btnFuncoesIMendes,
                                                       chbxRefeicao, chbxConsultar})
        b->addWidget(w);
    l->addLayout(b);

    // The click handler copies this pointer, so it still reaches the connection after the
    // constructor has returned; the connection must outlive the panel.
    platform::db::Connection *con = &conexao;
    connect(btnConsultarEAN, &QPushButton::clicked, this, [this, con] {
        TCadastroProduto &c = m_cadastro();
        if (c.itens.empty())
            return;
        if (auto impedimento = ImpedimentoConsultaEAN(
                c.atual(), shared::LeParametro(*con, QStringLiteral("IMENDES_COD_FAIXA")))) {
            // Past the first three conditions the last queried code is forgotten (a weighed code).
            if (impedimento->startsWith(QLatin1String("Este produto possui")))
                consulta.sCodBarras_Old = QString();
            shared::MostraMensagem(*impedimento, platform::MessageKind::Information);
            return;
        }
        // The focused widget is noted before the query, since showing the record again may move
        // the focus; only the field named here gets it back.
        QWidget *ativo = QApplication::focusWidget();
        consulta.sCodBarras_Old = QStringLiteral("null");
        depois(consulta.ConsultaIMendes(c, c.atual().codBarra.trimmed(), QString()));
        if (ativo && ativo->objectName() == QLatin1String("KvDBEditDESC_CMPL"))
            ativo->setFocus();
    });
    connect(btnSemEAN, &QPushButton::clicked, this, [this] {
        // The chooser runs modally inside the query, which goes on with the code it returns. A
        // cancelled dialog gives 0, the same value as no choice.
        depois(
            consulta.ConsultaDescricao(m_cadastro(), [this](const std::vector<TProdutoIMendes> &candidatos) {
                TFormIMendesPesquisa d(candidatos, this);
                return d.exec() == QDialog::Accepted ? d.iCodSelecionado : qint64(0);
            }));
    });
    connect(btnFuncoesIMendes, &QPushButton::clicked, this, [this] {
        shared::AbreFormularioRegistrado(QStringLiteral("TFormFuncoesIMendes"), shared::TModoAbertura::Modal,
                                         this);
    });
    // One handler serves both flags, and refeicao picks the field it writes.
    const auto marca = [this](QCheckBox *caixa, bool refeicao) {
        connect(caixa, &QCheckBox::toggled, this, [this, refeicao](bool marcado) {
            TCadastroProduto &c = m_cadastro();
            if (c.itens.empty())
                return;
            QString &campo = refeicao ? c.atual().refeicaoImendes : c.atual().consultarImendes;
            const QString valor = marcado ? QStringLiteral("S") : QStringLiteral("N");
            // Only a real difference turns a loaded row into a changed one; rows in other states
            // keep theirs. An empty consultarImendes shows as ticked, so unticking it stores "N"
            // and ticking it again stores "S", not the empty text.
            if (campo != valor) {
                campo = valor;
                if (c.atual().estado == EstadoLinha::Carregada)
                    c.atual().estado = EstadoLinha::Alterada;
            }
        });
    };
    marca(chbxRefeicao, true);
    marca(chbxConsultar, false);
}

void TPainelIMendes::Atualiza()
{
    TCadastroProduto &c = m_cadastro();
    // Runs before the flags are read below, so the boxes show the record as this call leaves it.
    IMendes_AtribuiPadraoChecks(c);
    const bool habilitado = FuncoesIMendesHabilitadas(c) && !c.itens.empty();
    for (QWidget *w : std::initializer_list<QWidget *>{btnConsultarEAN, btnSemEAN, btnFuncoesIMendes,
                                                       chbxRefeicao, chbxConsultar, lbStatusIMendes})
        w->setEnabled(habilitado);
    if (c.itens.empty())
        return;
    const TStatusIMendes s = MostraStatusIMendes(c.atual());
    lbStatusIMendes->setText(s.texto);
    static const char *cores[] = {"black", "green", "blue", "red"};
    // The colour's enum value is the index into the four names, so 2 gives blue. The enum's order
    // and this array must change together.
    lbStatusIMendes->setStyleSheet(QStringLiteral("color: %1").arg(QString::fromLatin1(cores[int(s.cor)])));
    // Without the blockers, setChecked() would fire the toggled handlers, which would write "S" or
    // "N" into the row and mark it as changed merely by showing it.
    const QSignalBlocker b1(chbxRefeicao), b2(chbxConsultar);
    chbxRefeicao->setChecked(c.atual().refeicaoImendes == QLatin1String("S"));
    // The two flags read an empty field differently: "Refeição" is ticked only for "S",
    // "Consultar" for everything but "N".
    chbxConsultar->setChecked(c.atual().consultarImendes != QLatin1String("N"));
}

void TPainelIMendes::AoSairCodigoBarras()
{
    TCadastroProduto &c = m_cadastro();
    // The request counter is compared before and after, so the form shows its record again only if
    // the call succeeded and a request was counted.
    const int antes = consulta.requisicoes;
    const bool ok = consulta.AoSairCodigoBarras(c);
    depois(ok && consulta.requisicoes != antes);
}

void TPainelIMendes::depois(bool mudou)
{
    // The form goes first and the panel last, so the panel reflects whatever the form's callback
    // did to the record.
    if (mudou && m_mostra)
        m_mostra();
    Atualiza();
}

void TPainelIMendes::showEvent(QShowEvent *e)
{
    QGroupBox::showEvent(e);
    Atualiza();
}

} // namespace tavil::backoffice
