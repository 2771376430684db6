/*
 * Builds the transport controls in code and keeps them in step with the purchase header through
 * m_dados. Values travel two ways: the Mostra methods read the header, or look the carrier up by
 * its id, and set the controls, while user actions write single header fields with
 * GravaCampoCabecalho. The combo boxes are plain Qt lists, so their writes hang on activated, on
 * key presses or on leaving the control, and setting them from code writes nothing by itself.
 * Filtra drives the enter and exit steps, and those exit steps decide whether the window's taxes
 * are computed again. m_dados.estado holds a copy of the freight and carrier texts, refreshed at
 * those same points.
 */
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include "backoffice/documents/purchase/ui/escolha_endereco_entrega_nfcompra.h"
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"

#include <QAction>
#include <QCheckBox>

#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/ui/rich_edit_commands.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

TSecaoTransporteNFCompra::TSecaoTransporteNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo)
    : TParteNFCompra(contexto)
{
    Monta(corpo);
}

// Creates the widgets once, at fixed positions, and connects them. The freight list gets no
// connection that stores its value: the header receives it in ComboBoxFreteExit, when the focus
// leaves the list.
void TSecaoTransporteNFCompra::Monta(QWidget *c)
{
    c->resize(kLargura - 4, kAberta - 20);
    Rotulo(QStringLiteral("Frete por conta"), c, 4, 2);
    ComboBoxFrete = new QComboBox(c);
    ComboBoxFrete->setObjectName(QStringLiteral("ComboBoxFrete"));
    ComboBoxFrete->addItems({QStringLiteral("0-Contrat. Frete p/conta do Remet.(CIF)"),
                             QStringLiteral("1-Contrat. Frete p/conta do Dest.(FOB)"),
                             QStringLiteral("2-Contrat. Frete p/conta de Terceiros"),
                             QStringLiteral("3-Transp. Próprio p/conta do Remet."),
                             QStringLiteral("4-Transp. Próprio p/conta do Dest."),
                             QStringLiteral("9-Sem Ocorrência de Transporte.")});
    // Qt selects the first item as soon as a list is filled, which would show "0" for a purchase
    // with no freight mode; -1 leaves it blank.
    ComboBoxFrete->setCurrentIndex(-1);
    ComboBoxFrete->setGeometry(104, 0, 176, 22);
    // the list as wide as its widest item; the hint is the current text
    shared::AjustaLarguraListaCombo(ComboBoxFrete);
    connect(ComboBoxFrete, &QComboBox::currentTextChanged, ComboBoxFrete, &QComboBox::setToolTip);
    Rotulo(QStringLiteral("Transportador"), c, 286, 2);
    dblTransportadora = new QComboBox(c);
    dblTransportadora->setObjectName(QStringLiteral("dblTransportadora"));
    dblTransportadora->setToolTip(QStringLiteral("F5 para atualizar o cadastro de transportadoras"));
    dblTransportadora->setGeometry(378, 0, 242, 22);
    // activated fires for a choice by the user and not for setCurrentIndex, so refilling or
    // repositioning the list from code doesn't write a carrier to the header. The item data
    // carries the carrier's id, 0 for the empty entry.
    connect(dblTransportadora, &QComboBox::activated, this,
            [this](int i) { dblTransportadoraChange(dblTransportadora->itemData(i).toInt()); });
    BitBtnNovoTransportador = new QPushButton(QStringLiteral("Novo"), c);
    BitBtnNovoTransportador->setObjectName(QStringLiteral("BitBtnNovoTransportador"));
    BitBtnNovoTransportador->setToolTip(QStringLiteral("Novo transportador..."));
    BitBtnNovoTransportador->setGeometry(622, 0, 40, 22);
    connect(BitBtnNovoTransportador, &QPushButton::clicked, &m_janela,
            &TFormNFCompra::MenuTransportadorNovoClick);
    // the look-up's own menu: the same registration (Insert in the look-up does the same)
    mniTransportadorNovo = new QAction(QStringLiteral("Novo transportador...\tIns"), dblTransportadora);
    mniTransportadorNovo->setObjectName(QStringLiteral("MenuTransportadorNovo"));
    dblTransportadora->addAction(mniTransportadorNovo);
    dblTransportadora->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(mniTransportadorNovo, &QAction::triggered, &m_janela, &TFormNFCompra::MenuTransportadorNovoClick);
    btnVeiculo = new QPushButton(QStringLiteral("Veículo"), c);
    btnVeiculo->setObjectName(QStringLiteral("btnVeiculo"));
    btnVeiculo->setToolTip(QStringLiteral("Selecionar um veículo cadastrado"));
    btnVeiculo->setGeometry(664, 0, 60, 22);
    btnVeiculo->setEnabled(false);
    connect(btnVeiculo, &QPushButton::clicked, this, &TSecaoTransporteNFCompra::btnVeiculoClick);
    LabelCNPJTransportadora = Rotulo(QStringLiteral("CNPJ"), c, 4, 26);
    LabelCNPJTransportadora->setObjectName(QStringLiteral("LabelCNPJTransportadora"));
    EditCNPJTransp = Exibicao(QStringLiteral("EditCNPJTransp"), c, 40, 24, 120);
    Rotulo(QStringLiteral("Endereço"), c, 166, 26);
    EditEndTransp = Exibicao(QStringLiteral("EditEndTransp"), c, 228, 24, 200);
    Rotulo(QStringLiteral("Município"), c, 434, 26);
    EditMunicipioTransp = Exibicao(QStringLiteral("EditMunicipioTransp"), c, 504, 24, 126);
    EditUFTransp = Exibicao(QStringLiteral("EditUFTransp"), c, 634, 24, 30);
    Rotulo(QStringLiteral("IE"), c, 668, 26);
    EditIETransp = Exibicao(QStringLiteral("EditIETransp"), c, 684, 24, 92);
    Rotulo(QStringLiteral("Placa"), c, 4, 50);
    C4DBEditPlaca =
        Edit(QStringLiteral("C4DBEditPlaca"), QStringLiteral("PLA_VEICULO"), m_dsNFCompra, c, 40, 48, 80);
    C4DBEditPlaca->setMaxLength(8);
    Rotulo(QStringLiteral("UF"), c, 126, 50);
    ComboBoxUF_VEICULO = new QComboBox(c);
    ComboBoxUF_VEICULO->setObjectName(QStringLiteral("ComboBoxUF_VEICULO"));
    ComboBoxUF_VEICULO->addItems(shared::EstadosBrasileiros() + QStringList{QStringLiteral("EX")});
    ComboBoxUF_VEICULO->setCurrentIndex(-1);
    ComboBoxUF_VEICULO->setGeometry(146, 48, 56, 22);
    // Stores the state at the moment it is picked. Code that changes this list by itself has to
    // write UF_VEICULO too, as btnVeiculoClick and the Delete key do.
    connect(ComboBoxUF_VEICULO, &QComboBox::activated, this,
            [this](int i) { m_dados.GravaCampoCabecalho("UF_VEICULO", ComboBoxUF_VEICULO->itemText(i)); });
    Rotulo(QStringLiteral("ANTT"), c, 208, 50);
    C4DBEditANTT =
        Edit(QStringLiteral("C4DBEditANTT"), QStringLiteral("ANTT"), m_dsNFCompra, c, 244, 48, 120);
    C4DBEditANTT->setMaxLength(20);
    dbchbxEnderecoEntrega = new QCheckBox(QStringLiteral("Usar endereço entrega"), c);
    dbchbxEnderecoEntrega->setObjectName(QStringLiteral("dbchbxEnderecoEntrega"));
    dbchbxEnderecoEntrega->move(380, 50);
    dbchbxEnderecoEntrega->setEnabled(false);
    // Created before the connection below, whose handler goes through this window member on every
    // click.
    m_janela.enderecoEntrega = new TEscolhaEnderecoEntregaNFCompra(Contexto());
    // clicked is raised by the user and not by setChecked, so MostraTransporte can show the stored
    // flag without writing it back. The header holds "S" or "N" before Marcado runs.
    connect(dbchbxEnderecoEntrega, &QCheckBox::clicked, this, [this](bool marcado) {
        m_dados.GravaCampoCabecalho("ENDERECO_ENTREGA", marcado ? QStringLiteral("S") : QStringLiteral("N"));
        m_janela.enderecoEntrega->Marcado(marcado);
    });
    // volumes
    struct Volume
    {
        const char *nome, *campo, *rotulo;
        int x, largura;
    };
    // Each entry gives the object name, header field, label, left position and width. The labels
    // hold accented text and are read as UTF-8; names and fields are plain ASCII.
    const Volume volumes[] = {{"DBEditQTD_VOLUM", "QTD_VOLUM", "Quantidade", 4, 70},
                              {"DBEditESPECIE", "ESPECIE", "Espécie", 80, 110},
                              {"DBEditMARCA", "MARCA", "Marca", 196, 110},
                              {"DBEditNUM_VOLUM", "NUM_VOLUM", "Numeração", 312, 110},
                              {"DBEditPES_BRUTO", "PES_BRUTO", "Peso bruto", 428, 90},
                              {"DBEditPES_LIQUID", "PES_LIQUID", "Peso líquido", 524, 90}};
    for (const Volume &v : volumes) {
        Rotulo(QString::fromUtf8(v.rotulo), c, v.x, 72);
        Edit(QString::fromLatin1(v.nome), QString::fromLatin1(v.campo), m_dsNFCompra, c, v.x, 87, v.largura);
    }
    // Has to stay last: it touches the carrier displays, the plate, the ANTT, the state list and
    // the vehicle button, all created above. With 0 the section starts without a carrier and with
    // the vehicle button disabled.
    MostraTransportadora(0);
}

// Keeps the position held on entry, so that ComboBoxFreteExit can tell a real change from merely
// passing through the list.
void TSecaoTransporteNFCompra::ComboBoxFreteEnter()
{
    iFreteConta_Ant = ComboBoxFrete->currentIndex();
}

// Stores the mode and recomputes the taxes only if the position differs from the one kept by
// ComboBoxFreteEnter.
void TSecaoTransporteNFCompra::ComboBoxFreteExit()
{
    const QString texto = ComboBoxFrete->currentText();
    // The code is the first character of the text, not the list position: the last item sits at
    // position 5 but stores "9". New items therefore need a one-character code in front. A blank
    // list leaves the stored mode as it was.
    if (!texto.isEmpty())
        m_dados.GravaCampoCabecalho("TIPO_FRETE", texto.left(1));
    m_dados.estado.ComboBoxFrete = texto;
    if (ComboBoxFrete->currentIndex() != iFreteConta_Ant)
        m_janela.CalculaImpostosTela();
    // Read again after the computation, which may have moved the list to another mode; the next
    // comparison starts from what is shown now.
    iFreteConta_Ant = ComboBoxFrete->currentIndex();
}

void TSecaoTransporteNFCompra::dblTransportadoraChange(int idTransportadora)
{
    m_dados.GravaCampoCabecalho("ID_TRANSPORTA", idTransportadora);
    MostraTransportadora(idTransportadora);
}

// Runs each time the look-up is left, whether or not the carrier changed. The taxes are computed
// again only with a carrier chosen, a freight value above zero and a mode other than "0"; a blank
// mode passes this last test as well.
void TSecaoTransporteNFCompra::dblTransportadoraExit()
{
    m_dados.estado.dblTransportadora = dblTransportadora->currentText();
    if (m_dados.CampoCabecalho("ID_TRANSPORTA").toInt() > 0 &&
        m_dados.CDSNFCOMPRA().fieldByName(QStringLiteral("VLR_FRETE")).asCurrency() > platform::Currency() &&
        m_dados.CampoCabecalho("TIPO_FRETE") != QLatin1String("0"))
        m_janela.CalculaImpostosTela();
}

// Copies plate, ANTT and state from one of the carrier's registered vehicles to the header. It
// relies on ID_TRANSPORTA already being stored, since the list is opened for that id.
void TSecaoTransporteNFCompra::btnVeiculoClick()
{
    const int idTransportadora = m_dados.CampoCabecalho("ID_TRANSPORTA").toInt();
    if (idTransportadora <= 0)
        return;
    sale::TFormVeiculos veiculos(m_conexao, idTransportadora, &m_janela);
    platform::dataset::ClientDataSet &lista = veiculos.CDSALTERACAO;
    // one vehicle is taken at once; otherwise the picker's "OK" takes its current one
    if (lista.recordCount() != 1 &&
        (m_janela.executaDialogo(veiculos) != QDialog::Accepted || lista.isEmpty()))
        return;
    // Null and blank-padded values both come out as trimmed text, so a vehicle without a plate or
    // ANTT stores an empty string in the header.
    auto campo = [&lista](const char *nome) {
        const auto &f = lista.fieldByName(QString::fromLatin1(nome));
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    m_dados.GravaCampoCabecalho("PLA_VEICULO", campo("PLA_VEICULO"));
    m_dados.GravaCampoCabecalho("ANTT", campo("ANTT"));
    // A state that isn't in the list gives -1: the list goes blank and the header gets null. The
    // explicit write is needed because setCurrentIndex doesn't raise activated.
    const int uf = ComboBoxUF_VEICULO->findText(campo("UF_VEICULO"));
    ComboBoxUF_VEICULO->setCurrentIndex(uf);
    m_dados.GravaCampoCabecalho("UF_VEICULO",
                                uf >= 0 ? QVariant(ComboBoxUF_VEICULO->itemText(uf)) : QVariant());
    C4DBEditPlaca->setFocus();
}

// The active carriers (an empty first entry).
void TSecaoTransporteNFCompra::PreencheTransportadoras()
{
    dblTransportadora->clear();
    // The empty entry stays at position 0 with id 0; the Delete key and RecarregaTransportadoras
    // both count on finding it there.
    dblTransportadora->addItem(QString(), 0);
    for (const TOpcaoCadastro &t : TCadastrosNFCompra(m_conexao).Transportadoras())
        dblTransportadora->addItem(t.nome, t.id);
}

void TSecaoTransporteNFCompra::RecarregaTransportadoras()
{
    // The id must be taken before refilling, because clear() drops the item data along with the
    // items.
    const int atual = dblTransportadora->currentData().toInt();
    PreencheTransportadoras();
    // findData gives -1 for a carrier that is no longer listed; max turns that into 0, the empty
    // entry. The header isn't touched here.
    dblTransportadora->setCurrentIndex(std::max(0, dblTransportadora->findData(atual)));
}

// Only displays and enables when idFornec is above 0; for 0 it also clears the vehicle in the
// header. ID_TRANSPORTA itself is written by the caller.
void TSecaoTransporteNFCompra::MostraTransportadora(int idFornec)
{
    const TExibicaoTransportadora t = ExibicaoTransportadora(m_conexao, idFornec);
    EditCNPJTransp->setText(t.cnpj);
    EditEndTransp->setText(t.endereco);
    EditMunicipioTransp->setText(t.municipio);
    EditUFTransp->setText(t.uf);
    EditIETransp->setText(t.ie);
    // plate, ANTT and the vehicle's state only with a carrier (cleared without one)
    const bool comTransportadora = idFornec > 0;
    for (QWidget *w : {static_cast<QWidget *>(C4DBEditANTT), static_cast<QWidget *>(C4DBEditPlaca),
                       static_cast<QWidget *>(ComboBoxUF_VEICULO)})
        shared::HabilitaControle(comTransportadora, w, true);
    btnVeiculo->setEnabled(comTransportadora);
    if (comTransportadora)
        return;
    ComboBoxUF_VEICULO->setCurrentIndex(-1);
    // Nulls are written only to an open header and only over fields that hold something, so
    // showing a purchase without a carrier doesn't alter fields that are already null. The open
    // check also covers the call made while the section is being built.
    auto &h = m_dados.CDSNFCOMPRA();
    for (const char *campo : {"PLA_VEICULO", "ANTT", "UF_VEICULO"})
        if (h.active() && !h.fieldByName(QString::fromLatin1(campo)).isNull())
            m_dados.GravaCampoCabecalho(campo, QVariant());
}

// The freight list on the header's mode (the computation may have changed it).
void TSecaoTransporteNFCompra::MostraTipoFrete()
{
    // Matches by the leading code, so "9" selects position 5. An empty mode has to skip the loop,
    // because every text starts with an empty string and the last item would be chosen.
    const QString frete = m_dados.CampoCabecalho("TIPO_FRETE");
    int indice = -1;
    for (int i = 0; !frete.isEmpty() && i < ComboBoxFrete->count(); ++i)
        if (ComboBoxFrete->itemText(i).startsWith(frete))
            indice = i;
    ComboBoxFrete->setCurrentIndex(indice);
    m_dados.estado.ComboBoxFrete = ComboBoxFrete->currentText();
}

// The transport section from the header: freight mode, vehicle state and the delivery-address box (only
// for an invoice the store issues).
void TSecaoTransporteNFCompra::MostraTransporte()
{
    MostraTipoFrete();
    // An empty or unknown state isn't found, and the resulting -1 leaves the list blank.
    ComboBoxUF_VEICULO->setCurrentIndex(ComboBoxUF_VEICULO->findText(m_dados.CampoCabecalho("UF_VEICULO")));
    dbchbxEnderecoEntrega->setEnabled(m_janela.bNotaFiscal);
    dbchbxEnderecoEntrega->setChecked(m_dados.CampoCabecalho("ENDERECO_ENTREGA") == QLatin1String("S"));
}

// The section's focus and key steps: entering the freight mode remembers it, a carrier reached with the
// section collapsed hands the focus on to the payment form, leaving the freight mode or the carrier runs its
// exit step; Delete clears the carrier or the vehicle's state, F5 reads the carriers again and Insert
// registers a new one.
bool TSecaoTransporteNFCompra::Filtra(QWidget *w, QEvent *evento)
{
    // Only handled key presses return true. Focus and mouse events return false even when a step
    // ran, so the widget still gets its own processing.
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::FocusIn) {
        if (w == ComboBoxFrete)
            ComboBoxFreteEnter();
        // the carrier of a collapsed transport section hands the focus on to the payment form
        if (w == dblTransportadora && m_janela.PanelDadosTransportadora->height() < 100 &&
            m_janela.fatura->dblFormaPagamento->isEnabled()) {
            // Moving the focus from here sends the carrier look-up its own focus-out, so
            // dblTransportadoraExit runs as for a normal exit.
            m_janela.fatura->dblFormaPagamento->setFocus();
            return false;
        }
    }
    if (tipo == QEvent::FocusOut) {
        // Qt has already set the new focus widget when the focus-out arrives. With none, or with
        // one in another window such as a dialog, the user hasn't moved on within the purchase,
        // and the exit steps wait.
        QWidget *novo = QApplication::focusWidget();
        if (!novo || novo->window() != &m_janela)
            return false;
        if (w == ComboBoxFrete && novo != ComboBoxFrete)
            ComboBoxFreteExit();
        if (w == dblTransportadora && novo != dblTransportadora)
            dblTransportadoraExit();
        return false;
    }
    if (tipo == QEvent::Enter && w == ComboBoxFrete)
        ComboBoxFrete->setToolTip(ComboBoxFrete->currentText());
    if (tipo != QEvent::KeyPress)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (w == dblTransportadora) {
        switch (tecla->key()) {
        case Qt::Key_Delete:
            // The change step stores 0 and clears the display and vehicle fields; the write after
            // it replaces that 0 with null. The order matters, since the other way round would
            // leave 0 in the header.
            dblTransportadora->setCurrentIndex(0);
            dblTransportadoraChange(0);
            m_dados.GravaCampoCabecalho("ID_TRANSPORTA", QVariant());
            return true;
        case Qt::Key_F5:
            RecarregaTransportadoras();
            return true;
        case Qt::Key_Insert:
            m_janela.MenuTransportadorNovoClick();
            return true;
        default:
            return false;
        }
    }
    // Separate from the carrier's keys: only the vehicle's state is emptied, and the carrier,
    // plate and ANTT stay.
    if (w == ComboBoxUF_VEICULO && tecla->key() == Qt::Key_Delete) {
        ComboBoxUF_VEICULO->setCurrentIndex(-1);
        m_dados.GravaCampoCabecalho("UF_VEICULO", QVariant());
        return true;
    }
    return false;
}

} // namespace tavil::backoffice::purchase_form
