// The product form's "Fotos" tab.
#include "backoffice/registrations/products/ui/product_photos_tab.h"

#include <QListWidget>
#include <QPixmap>

#include "backoffice/registrations/products/product_photos.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"
#include "backoffice/registrations/products/ui/product_side_dialogs.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using campos_produto::Botao;

// Shows the current identifier's photos as icons and adds or deletes them through TFotosProduto,
// which is built anew over the connection and the identifier for each operation. Nothing is cached
// here: mostra reads the photos again after each change. The position in the list is the only link
// between an icon and its photo, so both must keep the same order.
TAbaFotosProduto::TAbaFotosProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                   QWidget *parent)
    : TAbaProduto(conexao, cadastro, {}, parent)
{
    listaFotos = new QListWidget;
    listaFotos->setObjectName(QStringLiteral("listaFotos"));
    listaFotos->setViewMode(QListView::IconMode);
    listaFotos->setIconSize(QSize(96, 72));
    campos_produto::MontaPagina(
        this, listaFotos,
        {{Botao("btnIncluirFoto", QStringLiteral("Incluir")), [this] { btnIncluirFotoClick(); }},
         {Botao("btnExcluirFoto", QStringLiteral("Excluir")), [this] { btnExcluirFotoClick(); }}});
}

void TAbaFotosProduto::mostra()
{
    if (m_cadastro.itens.empty())
        return;
    listaFotos->clear();
    for (const auto &f : TFotosProduto(m_conexao, m_cadastro.atual()).fotos()) {
        QPixmap pix;
        // Data that cannot be decoded as JPEG leaves the pixmap null, yet the item is still added;
        // skipping it would shift the positions after it, and btnExcluirFotoClick would delete the
        // wrong photo.
        pix.loadFromData(f.foto, "JPEG");
        listaFotos->addItem(
            new QListWidgetItem(QIcon(pix), f.principal ? QStringLiteral("Principal") : QString()));
    }
}

void TAbaFotosProduto::btnIncluirFotoClick(const QByteArray &foto)
{
    TFotosProduto fotos(m_conexao, m_cadastro.atual());
    if (!foto.isEmpty()) {
        fotos.confirma(-1, foto, false);
    } else {
        TfrmCadFotoEstoque dialogo(fotos, -1, this);
        dialogo.exec();
    }
    mostra();
}

void TAbaFotosProduto::btnExcluirFotoClick()
{
    const int i = listaFotos->currentRow();
    if (i < 0 || m_cadastro.itens.empty())
        return;
    if (shared::CaixaMensagem(QStringLiteral("Deseja excluir esta foto?"), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The row goes straight in as the photo's position, which holds because mostra adds one item
    // per photo in the order of fotos().
    TFotosProduto(m_conexao, m_cadastro.atual()).exclui(i);
    mostra();
}

} // namespace tavil::backoffice
