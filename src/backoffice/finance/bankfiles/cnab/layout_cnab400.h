#pragma once

#include "backoffice/finance/bankfiles/cnab/registros_cnab400.h"
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/banks/registro_fixo.h"

// The base of the 400-column layouts: the bank's folder, the day's name "ddmmyyyy.txt" (else ".bak"), the
// audit text (the bank's prefix and the file written), the record sequence (the header is 1), the title's
// movement and the trailer most banks close with ("9", blanks, the sequence).
namespace tavil::backoffice::bankfiles {

struct TArquivoLayout
{
    QString Pasta;
    QString PrefixoAuditoria; // "ITAÚ=", "BNB=" ...
    QDate DiaDoNome;
};

class TLayoutCnab400 : public TLayoutRemessa
{
public:
    TLayoutCnab400(const TCarteiraRemessa &carteira, const TEmitenteRemessa &emitente,
                   const TDatasRemessa &datas, const TParametrosRemessa &parametros, TArquivoLayout arquivo)
        : w(carteira), e(emitente), d(datas), p(parametros), m_arquivo(std::move(arquivo))
    {
    }

    QString pasta() const override { return m_arquivo.Pasta; }
    QString nomeArquivo(const TArquivoExiste &existe) const override
    {
        const QString dia = Ddmmyyyy(m_arquivo.DiaDoNome);
        return NomeLivre(dia + QStringLiteral(".txt"), dia + QStringLiteral(".bak"), existe);
    }
    QStringList auditorias(const QString &, const QString &caminho) const override
    {
        return {m_arquivo.PrefixoAuditoria + caminho};
    }
    int largura() const override { return 400; }
    TAcaoTitulo acao() const override { return m_acao; }
    bool avancaNumeroRemessa() const override { return false; }
    QStringList fecha() override
    {
        ++m_sequencia;
        return {LinhaDetalhe(Trailer400(m_sequencia))};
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
    TArquivoLayout m_arquivo;
    int m_sequencia = 1;
    TAcaoTitulo m_acao = TAcaoTitulo::Entrada;
};

// CAIXA's SIGCB file names: the server's day "ddmmyyyy" and the wallet code, ".txt" (else ".bak").
QString NomeArquivoCaixa(const QDate &dataServidor, const QString &carteira, const TArquivoExiste &existe);

// CAIXA's SIGCB CNAB 240 file ("SIGCB CR").
std::unique_ptr<TLayoutRemessa> LayoutCaixa240(const TCarteiraRemessa &carteira,
                                               const TEmitenteRemessa &emitente, const TDatasRemessa &datas);

// The layouts of CAIXA ("SIGCB SR") and Banco do Brasil.
std::unique_ptr<TLayoutRemessa> LayoutCaixa400(const TCarteiraRemessa &carteira,
                                               const TEmitenteRemessa &emitente, const TDatasRemessa &datas,
                                               const TParametrosRemessa &parametros);
std::unique_ptr<TLayoutRemessa> LayoutBancoBrasil400(const TCarteiraRemessa &carteira,
                                                     const TEmitenteRemessa &emitente,
                                                     const TDatasRemessa &datas,
                                                     const TParametrosRemessa &parametros);

} // namespace tavil::backoffice::bankfiles
