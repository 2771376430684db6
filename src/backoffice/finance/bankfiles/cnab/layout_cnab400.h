#pragma once

#include "backoffice/finance/bankfiles/cnab/registro_fixo.h"
#include "backoffice/finance/bankfiles/cnab/registros_cnab400.h"

// The base of the 400-column layouts: the record sequence (the header is 1), the payer's inscription of
// the title, the write-off code and the trailer most banks close with ("9", blanks, the sequence).
namespace tavil::backoffice::bankfiles {

class TLayoutCnab400 : public TLayoutRemessa
{
public:
    TLayoutCnab400(const TCarteiraRemessa &carteira, const TEmitenteRemessa &emitente, const TDatasRemessa &datas,
                   const TParametrosRemessa &parametros)
        : w(carteira), e(emitente), d(datas), p(parametros)
    {
    }

    int largura() const override { return 400; }
    TAcaoTitulo acao() const override { return m_acao; }
    bool avancaNumeroRemessa() const override { return false; }
    QStringList fecha() override
    {
        ++m_sequencia;
        return {LinhaDetalhe(u'9' + Brancos(393) + Sequencia())};
    }

protected:
    // The title's movement: the write-off code when the bank is asked to remove it, else "01".
    QString Movimento(const TTituloRemessa &t, const QString &codigoBaixa)
    {
        const bool baixa = t.IdStatus == 11;
        m_acao = baixa ? TAcaoTitulo::Baixa : TAcaoTitulo::Entrada;
        return baixa ? codigoBaixa : QStringLiteral("01");
    }
    QString Sequencia() const { return F(m_sequencia, 6); }

    const TCarteiraRemessa &w;
    const TEmitenteRemessa &e;
    TDatasRemessa d;
    TParametrosRemessa p;
    int m_sequencia = 1;
    TAcaoTitulo m_acao = TAcaoTitulo::Entrada;
};

} // namespace tavil::backoffice::bankfiles
