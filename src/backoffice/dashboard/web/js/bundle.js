// Kept for the page frame, which loads it on the financial page; the charts are drawn by the page.
