#pragma once

#include <functional>
#include <utility>

#include <QWidget>

#include "backoffice/registrations/products/product_record.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// What every tab of the product form may ask of the form.
struct TLigacoesAbaProduto
{
    std::function<bool()> somenteConsulta;
    // The form's controls written into the record.
    std::function<void()> leTela;
    // Every tab shows the record again.
    std::function<void()> mostraCadastro;
};

// A tab of the product form: a page over the form's one record.
class TAbaProduto : public QWidget
{
protected:
    TAbaProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro, TLigacoesAbaProduto ligacoes,
                QWidget *parent)
        : QWidget(parent), m_conexao(conexao), m_cadastro(cadastro), m_ligacoesAba(std::move(ligacoes))
    {
    }

    bool somenteConsulta() const { return m_ligacoesAba.somenteConsulta && m_ligacoesAba.somenteConsulta(); }
    void leTela()
    {
        if (m_ligacoesAba.leTela)
            m_ligacoesAba.leTela();
    }
    void mostraCadastro()
    {
        if (m_ligacoesAba.mostraCadastro)
            m_ligacoesAba.mostraCadastro();
    }

    platform::db::Connection &m_conexao;
    TCadastroProduto &m_cadastro;

private:
    TLigacoesAbaProduto m_ligacoesAba;
};

} // namespace tavil::backoffice
